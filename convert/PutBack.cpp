#include "PutBack.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "Console.h"
#include "Container.h"
#include "ConvertReporter.h"
#include "FileWriter.h"
#include "PathHelpers.h"
#include "QuotedName.h"
#include "TimCheck.h"

namespace {

std::string existsMessage(const std::string& output)
{
    return QuotedName(output) + " exists (use --force to replace it)";
}

// Writes the patched container; false after saying why.
bool writeContainer(const PutBackRequest& request, const Container& container, std::vector<FilePatch> patches,
                    ConvertReporter& reporter)
{
    const bool elsewhere = !request.outputFolder.empty();
    // Nothing changes: the container stays as it is.
    if (!elsewhere && patches.empty())
        return true;
    // With a folder: the container's name in it.
    std::string target = request.container;
    if (elsewhere) {
        std::string leaf(target.size() + 1, '\0');
        ExtractBaseName(leaf.data(), request.container);
        leaf.resize(std::strlen(leaf.c_str()));
        target = request.outputFolder;
        if (!IsPathSeparator(target.back()))
            target += '/';
        target += leaf;
    }
    PatchedFile content(container.reader(), std::move(patches));
    const WriteMode mode = elsewhere && !request.force ? WriteMode::NO_REPLACE : WriteMode::REPLACE;
    std::error_code reason;
    const int32_t result = WriteFileSafely(target.c_str(), content, mode, reason);
    if (result == WRITE_EXISTS) {
        reporter.failed(request.container, existsMessage(target));
        return false;
    }
    if (result != WRITE_OK) {
        reporter.failed(request.container, "cannot write " + QuotedName(target) + ": " + reason.message());
        return false;
    }
    return true;
}

const char* kindName(uint32_t kind)
{
    switch (kind) {
    case TIM_KIND_16BIT: return "16-bit";
    case TIM_KIND_4BIT: return "4-bit";
    default: return "8-bit";
    }
}

} // namespace

std::string PutBackListHeader()
{
    return "name\toffset\tkind\tsize\tpalette\tbytes\tchanged\tsectors\n";
}

std::string PutBackListLine(const SlotChange& change)
{
    const FoundTim& tim = change.slot;
    const std::string palette = tim.kind == TIM_KIND_16BIT ? "-" : std::to_string(change.palette);
    char fields[160];
    std::snprintf(fields, sizeof fields,
                  "\t%08" PRIx64 "\t%s\t%" PRId32 "x%" PRId32 "\t%s\t%" PRIu64 "\t%" PRIu64 "\t%" PRIu64 "\n",
                  tim.offset, kindName(tim.kind), tim.width, tim.height, palette.c_str(), tim.bytes,
                  change.changedBytes, change.sectorsRebuilt);
    return QuotedName(change.picture) + fields;
}

bool RunPutBack(const PutBackRequest& request)
{
    ConvertReporter reporter(0, false);
    Container container;
    std::string why;
    if (!container.Open(request.container, why)) {
        reporter.failed(request.container, why);
        return false;
    }
    std::vector<SlotChange> changes;
    const size_t refused = PlanPutBack(container, request.pictures, request.settings, reporter, changes);
    std::vector<FilePatch> patches;
    if (!PatchesFor(container, changes, patches, why)) {
        reporter.failed(request.container, why);
        return false;
    }
    if (request.list) {
        std::string lines = PutBackListHeader();
        for (const SlotChange& change : changes)
            lines += PutBackListLine(change);
        WriteText(STANDARD_OUTPUT, lines);
        return refused == 0;
    }
    if (refused != 0)
        return false;
    return writeContainer(request, container, std::move(patches), reporter);
}
