#ifndef KUVRO_PLATFORM_STREAMS_H
#define KUVRO_PLATFORM_STREAMS_H

// Byte streams: the abstract stream a bitmap loads from, and the memory
// stream that holds a whole file image.

#include <cstdint>
#include <memory>

enum TSeekOrigin { soFromBeginning = 0, soFromCurrent = 1, soFromEnd = 2 };

class TStream {
public:
    virtual ~TStream() = default;
    // Both return the number of bytes moved.
    virtual int32_t Read(void* Buffer, int32_t Count) = 0;
    virtual int32_t Write(const void* Buffer, int32_t Count) = 0;
    // The new position, kept within 0 and Size.
    virtual int32_t Seek(int32_t Offset, TSeekOrigin Origin) = 0;
    virtual int32_t Size() const = 0;
    virtual int32_t Position() const = 0;
};

class TMemoryStream : public TStream {
public:
    int32_t Read(void* Buffer, int32_t Count) override;
    int32_t Write(const void* Buffer, int32_t Count) override;
    int32_t Seek(int32_t Offset, TSeekOrigin Origin) override;
    int32_t Position() const override { return position_; }
    int32_t Size() const override { return size_; }
    const uint8_t* Memory() const { return bytes_; }
    // Reads Size bytes where they lie, without a copy; they must outlive
    // the stream's use. A later Write copies them into the stream first.
    void SetPointer(const void* Ptr, int32_t Size);

private:
    // Bytes are copied in without being cleared first: a whole image is
    // touched once, not twice.
    std::unique_ptr<uint8_t[]> data_;
    const uint8_t* bytes_ = nullptr;  // data_, or the bytes of SetPointer
    int32_t capacity_ = 0;
    int32_t size_ = 0;
    int32_t position_ = 0;
};

#endif
