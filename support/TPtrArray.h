#ifndef KUVRO_SUPPORT_TPTRARRAY_H
#define KUVRO_SUPPORT_TPTRARRAY_H

#include <cstdint>

// One entry of a CTPtrArray: the list's own copy of the bytes handed to Add.
class CTArray {
public:
    uint32_t Size = 0;
    uint8_t* Data = nullptr;
    CTArray* Prev = nullptr;
    CTArray* Next = nullptr;
};

// An ordered list of byte-block copies addressed by zero-based position.
// It grows at its end and is only ever emptied as a whole.
class CTPtrArray {
public:
    int32_t Count = 0;
    CTArray* Head = nullptr;
    CTArray* Tail = nullptr;

    CTPtrArray() = default;
    ~CTPtrArray();
    CTPtrArray(const CTPtrArray&) = delete;
    CTPtrArray& operator=(const CTPtrArray&) = delete;

    // Appends a copy of size bytes and returns the new Count. Throws
    // std::bad_alloc, leaving the list as it was, when memory runs out.
    int32_t Add(const void* data, uint32_t size);
    CTArray* FindNode(int32_t index) const;
    // The stored bytes at index, or nullptr when there is no such entry.
    uint8_t* GetAt(int32_t index) const;
    int32_t RemoveAll();
};

#endif
