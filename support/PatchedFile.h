#ifndef KUVRO_SUPPORT_PATCHEDFILE_H
#define KUVRO_SUPPORT_PATCHEDFILE_H

// The content of a file that is an open file's bytes with some ranges
// replaced: the way a large container gets a few changed parts. Handed to
// WriteFileSafely, it is written with that writer's rules; where the system
// can, the unchanged spans are copied (or shared) by the system without
// passing through this process, and a file written in place over its own
// source gets only the replaced ranges.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "FileWriter.h"

class FileReader;

struct FilePatch {
    uint64_t offset = 0;
    std::vector<uint8_t> bytes;
};

class PatchedFile final : public ByteSource {
public:
    // patches must lie inside the source's size, in order of offset,
    // without overlapping; source must outlive this object.
    PatchedFile(const FileReader& source, std::vector<FilePatch> patches);

    size_t size() const override;
    // The patched bytes from offset on, read from the source a piece at a
    // time; nullptr when the source cannot be read (it became shorter).
    const uint8_t* piece(size_t offset, size_t& count) override;
    const PatchedFile* patchedFile() const override { return this; }

    const FileReader& source() const { return source_; }
    const std::vector<FilePatch>& patches() const { return patches_; }

private:
    const FileReader& source_;
    std::vector<FilePatch> patches_;
    std::vector<uint8_t> buffer_;
};

#endif
