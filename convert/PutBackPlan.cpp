/*
 * Turns pictures named after their slots into byte patches for a container. TargetOfPicture reads
 * a TIM offset and palette from a picture's file name, fitOne reads the picture and fits it into
 * the TIM found there, and PlanPutBack does this for every picture, refuses those whose slots
 * overlap, and sorts the changes by offset. PatchesFor then turns the sorted changes into patches.
 * A plain file gets one byte range per changed slot; a raw CD image gets whole sectors with their
 * codes rebuilt. Both patch builders index before and after by the same positions, which fitOne
 * makes equal in length.
 */
#include "PutBackPlan.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <map>

#include "CdImage.h"
#include "CdSectorCode.h"
#include "Container.h"
#include "ConvertReporter.h"
#include "FileReader.h"
#include "PathHelpers.h"
#include "QuotedName.h"
#include "SlotFit.h"

namespace {

// Larger pictures than this are no picture of a TIM slot.
constexpr uint64_t kMaxPictureBytes = uint64_t{256} << 20;

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::string hexOffset(uint64_t offset)
{
    char text[32];
    std::snprintf(text, sizeof text, "%08" PRIx64, offset);
    return text;
}

// Reads the whole picture file; false with a reason for the user.
bool readPicture(const char* path, std::vector<uint8_t>& bytes, std::string& reason)
{
    FileReader reader;
    std::error_code error;
    if (!reader.Open(path, error)) {
        reason = ReadFailure(error);
        return false;
    }
    // The bound keeps the resize below from asking for an outsized buffer.
    if (reader.size() > kMaxPictureBytes) {
        reason = "cannot be read (256 MiB or larger)";
        return false;
    }
    bytes.resize(static_cast<size_t>(reader.size()));
    // An empty picture file skips the read and goes on to FitIntoSlot with zero bytes.
    if (!bytes.empty() && !reader.ReadAt(0, bytes.data(), bytes.size(), error)) {
        reason = ReadFailure(error);
        return false;
    }
    return true;
}

// Fits one picture; false with a reason for the user.
bool fitOne(const Container& container, const char* picture, const PutBackSettings& settings, SlotChange& change,
            std::string& reason)
{
    const PictureTarget target = TargetOfPicture(picture);
    const ScanData& data = container.data();
    // CheckTimAt fills change.slot with the offset, kind and byte length of the TIM, so the offset
    // in the name must point exactly at a TIM's start.
    if (!CheckTimAt(data, target.offset, &change.slot)) {
        reason = "no TIM at offset " + hexOffset(target.offset) + " of the container";
        return false;
    }
    std::vector<uint8_t> file;
    if (!readPicture(picture, file, reason))
        return false;
    change.picture = picture;
    // before holds the whole slot, so the length check on result.bytes further down makes before
    // and after equal in length.
    change.before.resize(static_cast<size_t>(change.slot.bytes));
    if (!data.read(target.offset, change.before.data(), change.before.size())) {
        reason = "the container cannot be read";
        return false;
    }
    SlotFitRequest request;
    request.slot = change.before.data();
    request.slotLength = change.before.size();
    request.file = file.data();
    request.fileLength = file.size();
    request.palette = target.palette;
    request.alpha = settings.alpha;
    request.alphaGiven = settings.alphaGiven;
    SlotFitResult result;
    if (!FitIntoSlot(request, result, reason))
        return false;
    // A put-back never grows or shrinks the container, so a fit of any other length is refused.
    if (result.bytes.size() != change.before.size()) {
        reason = "does not fill the TIM at offset " + hexOffset(target.offset) + " exactly";
        return false;
    }
    if (!result.warning.empty())
        ConvertReporter(0, false).failed(picture, "warning: " + result.warning);
    change.after = std::move(result.bytes);
    change.palette = result.palette;
    // Counts differing positions, e.g. before 00 11 22 and after 00 FF 23 give 2.
    for (size_t i = 0; i < change.after.size(); ++i)
        change.changedBytes += change.before[i] != change.after[i] ? 1 : 0;
    return true;
}

// The changes of a plain file: from the first to the last changed byte of
// each slot.
void flatPatches(const std::vector<SlotChange>& changes, std::vector<FilePatch>& patches)
{
    for (const SlotChange& c : changes) {
        size_t first = 0;
        // When no byte differs, first reaches the end and the slot gets no patch.
        while (first < c.after.size() && c.after[first] == c.before[first])
            ++first;
        if (first == c.after.size())
            continue;
        size_t end = c.after.size();
        // This loop stops by index first at the latest, because that byte differs. Before AA BB CC
        // DD and after AA 00 CC EE give first 1 and end 4: three bytes at offset+1, the unchanged
        // CC included.
        while (c.after[end - 1] == c.before[end - 1])
            --end;
        patches.push_back({c.slot.offset + first,
                           std::vector<uint8_t>(c.after.begin() + static_cast<long>(first),
                                                c.after.begin() + static_cast<long>(end))});
    }
}

// The changes of a raw CD image: every sector whose user data changes,
// read whole, given its new user data and rebuilt.
bool cdPatches(const Container& container, std::vector<SlotChange>& changes, std::vector<FilePatch>& patches,
               std::string& reason)
{
    const ScanData& data = container.data();
    std::map<uint64_t, std::vector<uint8_t>> sectors; // by raw offset of the sector
    for (SlotChange& c : changes) {
        const uint64_t end = c.slot.offset + c.slot.bytes;
        for (uint64_t at = c.slot.offset; at < end;) {
            // next is the end of the user-data sector holding at, or the slot's end, so each chunk
            // lies in one sector; with U user bytes a sector, at = U-10 gives next = U and count
            // 10.
            const uint64_t next = std::min(end, (at / kCdUserBytes + 1) * kCdUserBytes);
            const size_t from = static_cast<size_t>(at - c.slot.offset);
            const size_t count = static_cast<size_t>(next - at);
            if (std::memcmp(&c.before[from], &c.after[from], count) != 0) {
                const uint64_t raw = data.rawOffset(at);
                const uint64_t sectorAt = raw / kCdSectorBytes * kCdSectorBytes;
                // Keyed by raw sector offset, so chunks of several slots in one sector share one
                // buffer. That buffer is read from the file once and keeps the earlier slots'
                // bytes, and the map yields patches in offset order.
                auto [sector, fresh] = sectors.try_emplace(sectorAt);
                if (fresh) {
                    sector->second.resize(kCdSectorBytes);
                    std::error_code error;
                    if (!container.reader().ReadAt(sectorAt, sector->second.data(), kCdSectorBytes, error)) {
                        reason = ReadFailure(error);
                        return false;
                    }
                }
                std::memcpy(&sector->second[static_cast<size_t>(raw - sectorAt)], &c.after[from], count);
                // A sector shared by two slots counts once for each of them.
                ++c.sectorsRebuilt;
            }
            at = next;
        }
    }
    for (auto& [offset, sector] : sectors) {
        // The codes are rebuilt only after every slot has written its bytes into the sector.
        RebuildCdSectorCode(sector.data());
        patches.push_back({offset, std::move(sector)});
    }
    return true;
}

} // namespace

PictureTarget TargetOfPicture(const char* path)
{
    std::string name = path;
    size_t cut = name.size();
    while (cut > 0 && !IsPathSeparator(name[cut - 1]))
        --cut;
    name.erase(0, cut);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot != 0)
        name.erase(dot);

    PictureTarget target;
    const size_t p = name.rfind("_p");
    // At least one digit, and at most five so strtoul stays in range; a number above 65535 leaves
    // _pN in the name, where its '_' then spoils any @HEX before it.
    if (p != std::string::npos && p + 2 < name.size() && name.size() - (p + 2) <= 5
        && name.find_first_not_of("0123456789", p + 2) == std::string::npos) {
        const unsigned long n = std::strtoul(name.c_str() + p + 2, nullptr, 10);
        if (n <= 65535) {
            target.palette = static_cast<int32_t>(n);
            name.erase(p);
        }
    }
    const size_t at = name.rfind('@');
    // At most 16 hex digits, which fit in uint64_t.
    if (at != std::string::npos && at + 1 < name.size() && name.size() - (at + 1) <= 16) {
        bool hex = true;
        for (size_t i = at + 1; i < name.size(); ++i)
            hex = hex && isHexDigit(name[i]);
        if (hex)
            target.offset = std::strtoull(name.c_str() + at + 1, nullptr, 16);
    }
    return target;
}

size_t PlanPutBack(const Container& container, const std::vector<const char*>& pictures,
                   const PutBackSettings& settings, ConvertReporter& reporter, std::vector<SlotChange>& changes)
{
    // Counts both pictures that did not fit and pictures refused for overlapping; an overlapping
    // change stays in changes.
    size_t refused = 0;
    for (const char* picture : pictures) {
        SlotChange change;
        std::string reason;
        if (fitOne(container, picture, settings, change, reason)) {
            changes.push_back(std::move(change));
        } else {
            reporter.failed(picture, reason);
            ++refused;
        }
    }
    // Two pictures for one slot, or for slots that share bytes.
    std::vector<SlotChange*> byOffset;
    byOffset.reserve(changes.size());
    for (SlotChange& c : changes)
        byOffset.push_back(&c);
    // Sorting is stable, so among pictures for one offset the first named keeps the slot and the
    // later ones are refused.
    std::stable_sort(byOffset.begin(), byOffset.end(),
                     [](const SlotChange* a, const SlotChange* b) { return a->slot.offset < b->slot.offset; });
    // The slot reaching furthest so far, which any later one must not enter.
    size_t widest = 0;
    for (size_t i = 1; i < byOffset.size(); ++i) {
        const SlotChange& earlier = *byOffset[widest];
        const SlotChange& later = *byOffset[i];
        if (later.slot.offset + later.slot.bytes > earlier.slot.offset + earlier.slot.bytes)
            widest = i;
        if (earlier.slot.offset + earlier.slot.bytes > later.slot.offset) {
            reporter.failed(later.picture, "its TIM at offset " + hexOffset(later.slot.offset)
                                               + " overlaps the TIM at offset " + hexOffset(earlier.slot.offset)
                                               + " that " + QuotedName(earlier.picture) + " goes into");
            ++refused;
        }
    }
    // This sort moves elements, so it comes only after the pointer loop is done with byOffset; the
    // sorted order is also the offset order of flat patches.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const SlotChange& a, const SlotChange& b) { return a.slot.offset < b.slot.offset; });
    return refused;
}

bool PatchesFor(const Container& container, std::vector<SlotChange>& changes, std::vector<FilePatch>& patches,
                std::string& reason)
{
    // The answer holds only this call's patches.
    patches.clear();
    if (!container.IsCdImage()) {
        flatPatches(changes, patches);
        return true;
    }
    return cdPatches(container, changes, patches, reason);
}
