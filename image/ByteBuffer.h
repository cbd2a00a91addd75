#ifndef KUVRO_IMAGE_BYTEBUFFER_H
#define KUVRO_IMAGE_BYTEBUFFER_H

#include <cstddef>
#include <cstdint>

// The decoder's heap blocks. AllocateBytes gives nullptr when memory runs
// out; ReleaseBytes takes the size the block was allocated with.
uint8_t* AllocateBytes(size_t size);
void ReleaseBytes(uint8_t* block, size_t size);

// A few released large blocks are kept mapped for the next request of the
// same length. Their pages go back to the system at once, so a program that
// shows one picture at a time holds no memory for pictures that are gone.
// While an object of this class lives (a batch converting picture after
// picture), kept blocks stay resident instead and are reused without a page
// fault; when the last such object ends, their pages go back too.
class KeepSpareBlocksResident {
public:
    KeepSpareBlocksResident();
    ~KeepSpareBlocksResident();
    KeepSpareBlocksResident(const KeepSpareBlocksResident&) = delete;
    KeepSpareBlocksResident& operator=(const KeepSpareBlocksResident&) = delete;
};

#endif
