/*
 * Presents a source file's bytes with replaced ranges as a ByteSource. piece reads up to a
 * megabyte from the source into one reused buffer, then copies over it the part of each patch that
 * falls inside that window. Patches given at once are wrapped in an already-fulfilled shared
 * future, so both constructors share one path.
 */
#include "PatchedFile.h"

#include <algorithm>
#include <cstring>

#include "FileReader.h"

namespace {

// Large enough that each read costs little next to its bytes.
constexpr size_t kPieceBytes = size_t{1} << 20;

} // namespace

namespace {

// The value is set before the future is taken, so patches() never blocks for these.
LaterPatches ready(FilePatches patches)
{
    std::promise<std::optional<FilePatches>> promise;
    promise.set_value(std::move(patches));
    return promise.get_future().share();
}

} // namespace

PatchedFile::PatchedFile(const FileReader& source, FilePatches patches)
    : PatchedFile(source, ready(std::move(patches)))
{
}

PatchedFile::PatchedFile(const FileReader& source, LaterPatches patches) : source_(source), patches_(std::move(patches))
{
}

const FilePatches* PatchedFile::patches() const
{
    const std::optional<FilePatches>& patches = patches_.get();
    return patches ? &*patches : nullptr;
}

size_t PatchedFile::size() const
{
    return static_cast<size_t>(source_.size());
}

const uint8_t* PatchedFile::piece(size_t offset, size_t& count)
{
    const FilePatches* patches = this->patches();
    if (patches == nullptr)
        return nullptr;
    count = std::min(kPieceBytes, size() - offset);
    buffer_.resize(count);
    std::error_code ignored;
    // The failure's reason is dropped because callers see only nullptr.
    if (!source_.ReadAt(offset, buffer_.data(), count, ignored))
        return nullptr;
    const uint64_t end = offset + count;
    // The first patch that ends after offset, then every one that starts
    // before end.
    auto patch = std::upper_bound(patches->begin(), patches->end(), uint64_t{offset},
                                  [](uint64_t at, const FilePatch& p) { return at < p.offset + p.bytes.size(); });
    for (; patch != patches->end() && patch->offset < end; ++patch) {
        const uint64_t from = std::max<uint64_t>(patch->offset, offset);
        const uint64_t to = std::min<uint64_t>(patch->offset + patch->bytes.size(), end);
        std::memcpy(buffer_.data() + (from - offset), patch->bytes.data() + (from - patch->offset),
                    static_cast<size_t>(to - from));
    }
    return buffer_.data();
}
