#ifndef KUVRO_IMAGE_TIMFILE_H
#define KUVRO_IMAGE_TIMFILE_H

// A TIM file checked from its first bytes, whose pixel rows are read as
// they are needed into a buffer that is used again: converting a large file
// takes memory for a band of rows, not for the whole file. A file this
// cannot take (not readable, refused by the check) is loaded whole by
// CKuvro as ever, which also says why it is refused.

#include <cstddef>
#include <cstdint>
#include <system_error>
#include <vector>

#include "BmpImage.h"
#include "FileReader.h"
#include "TimCheck.h"

class TimFile final : public TimRows {
public:
    TimFile() = default;
    ~TimFile() override;
    TimFile(const TimFile&) = delete;
    TimFile& operator=(const TimFile&) = delete;

    // Opens the file at path and checks it. false when it cannot be opened
    // or read, is too large for the decoder (2 GiB or more), or is not
    // accepted by CheckTim.
    bool Open(const char* path);

    // Every byte before the pixel rows, and the first palette's words.
    const uint8_t* head() const { return head_.data(); }
    const TimLayout& layout() const { return layout_; }

    // As TimRows; nullptr when they cannot be read or no memory is left
    // for them (reason() says why): the file may have become shorter.
    const uint8_t* rows(int32_t first, int32_t count) override;
    const std::error_code& reason() const { return reason_; }

private:
    FileReader file_;
    std::vector<uint8_t> head_;
    TimLayout layout_;
    uint8_t* buffer_ = nullptr;
    size_t bufferSize_ = 0;
    std::error_code reason_;
};

#endif
