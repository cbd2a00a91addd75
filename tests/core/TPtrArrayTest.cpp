/*
 * Tests CTPtrArray, a doubly linked list of copied byte blocks. Add appends a copy and returns the
 * new count, and GetAt and FindNode look entries up by position. RemoveAll empties the list and
 * the destructor frees it, and after changes a helper checks that Head, Tail, the links and Count
 * agree.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "LiveAllocations.h"
#include "TPtrArray.h"

namespace {

int32_t addString(CTPtrArray& list, const char* s)
{
    // The size counts the terminator, so what GetAt gives back can be read as a string.
    return list.Add(s, static_cast<uint32_t>(std::strlen(s) + 1));
}

// Walks the chain both ways and checks it against Count.
void expectConsistentChain(const CTPtrArray& list)
{
    if (list.Count == 0) {
        EXPECT_EQ(list.Head, nullptr);
        EXPECT_EQ(list.Tail, nullptr);
        return;
    }
    // Asserted rather than expected, so a null Head ends the check before the walk dereferences
    // it.
    ASSERT_NE(list.Head, nullptr);
    EXPECT_EQ(list.Head->Prev, nullptr);
    EXPECT_EQ(list.Tail->Next, nullptr);
    int32_t forward = 0;
    const CTArray* last = nullptr;
    for (const CTArray* n = list.Head; n; n = n->Next) {
        // Each node's Prev must be the node the forward walk just left, so one pass checks both
        // directions of every link.
        EXPECT_EQ(n->Prev, last);
        last = n;
        ++forward;
    }
    EXPECT_EQ(last, list.Tail);
    EXPECT_EQ(forward, list.Count);
}

} // namespace

TEST(TPtrArray, NewAndEmptiedListsHaveNoEntries)
{
    CTPtrArray list;
    EXPECT_EQ(list.Count, 0);
    EXPECT_EQ(list.GetAt(0), nullptr);
    expectConsistentChain(list);

    addString(list, "a");
    addString(list, "b");
    EXPECT_EQ(list.RemoveAll(), 0);
    EXPECT_EQ(list.Count, 0);
    EXPECT_EQ(list.GetAt(0), nullptr);
    expectConsistentChain(list);
}

TEST(TPtrArray, AddCountsUpAndRestartsAfterRemoveAll)
{
    CTPtrArray list;
    EXPECT_EQ(addString(list, "one"), 1);
    EXPECT_EQ(addString(list, "two"), 2);
    EXPECT_EQ(addString(list, "three"), 3);
    expectConsistentChain(list);

    list.RemoveAll();
    // Numbering restarts at 1, and the single node is both Head and Tail with no links either way.
    EXPECT_EQ(addString(list, "again"), 1);
    EXPECT_EQ(list.Head, list.Tail);
    EXPECT_EQ(list.Head->Prev, nullptr);
    EXPECT_EQ(list.Head->Next, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(list.GetAt(0)), "again");
}

TEST(TPtrArray, GetAtAddressesByPositionAndRefusesOutside)
{
    CTPtrArray list;
    addString(list, "first");
    addString(list, "second");
    addString(list, "third");
    EXPECT_STREQ(reinterpret_cast<const char*>(list.GetAt(0)), "first");
    EXPECT_STREQ(reinterpret_cast<const char*>(list.GetAt(2)), "third");
    for (int32_t outside : {3, 4, -1, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(list.GetAt(outside), nullptr) << outside;
        EXPECT_EQ(list.FindNode(outside), nullptr) << outside;
    }
    // Size is the byte count given to Add: "second" is 6 characters plus its terminator, 7.
    EXPECT_EQ(list.FindNode(1)->Size, 7u);
}

TEST(TPtrArray, StoresACopyOfExactlyTheBytesGiven)
{
    CTPtrArray list;
    char buffer[8] = "same";
    list.Add(buffer, 5);
    // Changing the buffer after Add must leave the first entry as it was, which shows the bytes
    // were copied.
    std::strcpy(buffer, "diff");
    list.Add(buffer, 5);
    EXPECT_STREQ(reinterpret_cast<const char*>(list.GetAt(0)), "same");
    EXPECT_STREQ(reinterpret_cast<const char*>(list.GetAt(1)), "diff");

    const uint8_t withZeros[] = {1, 0, 2, 0, 3};
    // The zeros inside show the copy follows the size given, not the first zero byte.
    list.Add(withZeros, sizeof withZeros);
    ASSERT_EQ(list.FindNode(2)->Size, sizeof withZeros);
    EXPECT_EQ(std::memcmp(list.GetAt(2), withZeros, sizeof withZeros), 0);
}

TEST(TPtrArray, EmptyPathIsAnEntryNotAbsence)
{
    CTPtrArray list;
    list.Add("", 1);
    ASSERT_NE(list.GetAt(0), nullptr);
    EXPECT_EQ(list.GetAt(0)[0], 0);
    EXPECT_EQ(list.Count, 1);
}

// Each entry holds two blocks, its node and its copy of the bytes; the
// destructor gives back every one. (A sanitizer build would also report a
// leak, but this says which blocks are expected and checks them everywhere.)
TEST(TPtrArray, DestroyingAFullListReleasesEveryEntry)
{
    // Counts are compared with this one, so blocks already live before the test do not matter.
    const std::ptrdiff_t before = LiveAllocations();
    auto* list = new CTPtrArray;
    for (int i = 0; i < 100; ++i)
        addString(*list, "entry");
    EXPECT_EQ(LiveAllocations() - before, 1 + 2 * 100) << "the list, and a node and a copy an entry";
    delete list;
    EXPECT_EQ(LiveAllocations(), before);
}
