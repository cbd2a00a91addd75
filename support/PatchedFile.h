#ifndef KUVRO_SUPPORT_PATCHEDFILE_H
#define KUVRO_SUPPORT_PATCHEDFILE_H

// The content of a file that is an open file's bytes with some ranges
// replaced: the way a large container gets a few changed parts. Handed to
// WriteFileSafely, it is written with that writer's rules; where the system
// can, the unchanged bytes are copied (or shared) by the system without
// passing through this process, and a file written in place over its own
// source gets only the replaced ranges.
//
// The patches may still be in the making when the write starts (another
// thread works them out while the system copies): the writer copies the
// source first and waits for them only then. Patches withdrawn make the
// write fail before anything takes the target's name.

#include <cstddef>
#include <cstdint>
#include <future>
#include <optional>
#include <vector>

#include "FileWriter.h"

class FileReader;

struct FilePatch {
    uint64_t offset = 0;
    std::vector<uint8_t> bytes;
};

// Patches must lie inside the source's size, in order of offset, without
// overlapping. An empty optional withdraws them.
using FilePatches = std::vector<FilePatch>;
using LaterPatches = std::shared_future<std::optional<FilePatches>>;

class PatchedFile final : public ByteSource {
public:
    // source must outlive this object.
    PatchedFile(const FileReader& source, FilePatches patches);
    PatchedFile(const FileReader& source, LaterPatches patches);

    size_t size() const override;
    // The patched bytes from offset on, read from the source a piece at a
    // time (the first call waits for the patches); nullptr when the source
    // cannot be read (it became shorter) or the patches were withdrawn.
    const uint8_t* piece(size_t offset, size_t& count) override;
    const PatchedFile* patchedFile() const override { return this; }

    const FileReader& source() const { return source_; }
    // Waits for the patches; nullptr when they were withdrawn.
    const FilePatches* patches() const;

private:
    const FileReader& source_;
    LaterPatches patches_;
    std::vector<uint8_t> buffer_;
};

#endif
