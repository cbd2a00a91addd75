/*
 * A stream over bytes held in memory. The bytes are either its own buffer, which grows as it is
 * written, or bytes lent by SetPointer. Write copies into the stream's own buffer; with lent
 * bytes, capacity is zero, so the first write copies them in before writing.
 */
#include "Streams.h"

#include <algorithm>
#include <cstring>

int32_t TMemoryStream::Read(void* Buffer, int32_t Count)
{
    // Clamped at zero, so a negative Count or a position at the end reads nothing. For example,
    // with Size 10, position 8 and Count 5, it reads 2 bytes.
    const int32_t n = std::max(0, std::min(Count, Size() - position_));
    if (n > 0)
        std::memcpy(Buffer, bytes_ + position_, static_cast<size_t>(n));
    position_ += n;
    return n;
}

int32_t TMemoryStream::Write(const void* Buffer, int32_t Count)
{
    if (Count <= 0)
        return 0;
    // Summed in 64 bits so position plus Count cannot wrap. A write that would end past INT32_MAX
    // moves nothing and returns 0.
    const int64_t end = static_cast<int64_t>(position_) + Count;
    if (end > INT32_MAX)
        return 0;
    if (end > capacity_) {
        // Grows to the larger of the end and twice the capacity. For example, capacity 100 and end
        // 130 give 200. From capacity 0, the first write takes exactly its end.
        const int64_t grown = std::min<int64_t>(INT32_MAX, std::max<int64_t>(end, static_cast<int64_t>(capacity_) * 2));
        std::unique_ptr<uint8_t[]> larger(new uint8_t[static_cast<size_t>(grown)]);
        if (size_ > 0)
            std::memcpy(larger.get(), bytes_, static_cast<size_t>(size_));
        data_ = std::move(larger);
        bytes_ = data_.get();
        capacity_ = static_cast<int32_t>(grown);
    }
    std::memcpy(data_.get() + position_, Buffer, static_cast<size_t>(Count));
    position_ = static_cast<int32_t>(end);
    size_ = std::max(size_, position_);
    return Count;
}

void TMemoryStream::SetPointer(const void* Ptr, int32_t Size)
{
    data_.reset();
    bytes_ = static_cast<const uint8_t*>(Ptr);
    capacity_ = 0;
    size_ = Ptr != nullptr ? std::max(0, Size) : 0;
    position_ = 0;
}

int32_t TMemoryStream::Seek(int32_t Offset, TSeekOrigin Origin)
{
    int64_t base = 0;
    if (Origin == soFromCurrent)
        base = position_;
    else if (Origin == soFromEnd)
        base = Size();
    // Any offset lands between 0 and Size. For example, Offset -5 from the beginning gives 0.
    position_ = static_cast<int32_t>(std::clamp<int64_t>(base + Offset, 0, Size()));
    return position_;
}
