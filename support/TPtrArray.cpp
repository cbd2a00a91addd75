#include "TPtrArray.h"

#include <cstring>
#include <memory>
#include <new>

CTPtrArray::~CTPtrArray()
{
    RemoveAll();
}

int32_t CTPtrArray::Add(const void* data, uint32_t size)
{
    // Both allocations happen before the chain is touched, so a failure
    // leaves the list exactly as it was.
    auto node = std::make_unique<CTArray>();
    // new[] of 0 bytes still yields a unique pointer, so an empty entry is
    // distinguishable from "no such entry".
    node->Data = new uint8_t[size];
    if (size != 0)
        std::memcpy(node->Data, data, size);
    node->Size = size;

    CTArray* added = node.release();
    if (Count != 0) {
        Tail->Next = added;
        added->Prev = Tail;
    } else {
        Head = added;
    }
    Tail = added;
    return ++Count;
}

CTArray* CTPtrArray::FindNode(int32_t index) const
{
    if (index >= Count || index < 0)
        return nullptr;
    CTArray* node = Head;
    for (int32_t i = 0; i < index; ++i) {
        if (node->Next == nullptr)
            return nullptr;
        node = node->Next;
    }
    return node;
}

uint8_t* CTPtrArray::GetAt(int32_t index) const
{
    CTArray* node = FindNode(index);
    return node ? node->Data : nullptr;
}

int32_t CTPtrArray::RemoveAll()
{
    CTArray* node = Head;
    for (int32_t i = 0; i < Count; ++i) {
        CTArray* next = node->Next;
        delete[] node->Data;
        delete node;
        node = next;
    }
    Count = 0;
    Head = nullptr;
    Tail = nullptr;
    return 0;
}
