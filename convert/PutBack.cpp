#include "PutBack.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <future>
#include <exception>
#include <optional>
#include <thread>

#include "Console.h"
#include "Container.h"
#include "ConvertReporter.h"
#include "FileWriter.h"
#include "PathHelpers.h"
#include "QuotedName.h"
#include "TimCheck.h"

// A put-back reads the container's sector headers and slots while the
// system copies the container into the new file: the headers of a large
// CD image take about half as long to read as the copy takes, and the
// copy needs nothing of them until its end, where the changed bytes are
// written over it. A refused picture withdraws the changes, and the new
// file never takes a name.

namespace {

// Where the changed container goes: the container itself, or its name in
// the output folder.
std::string targetOf(const PutBackRequest& request)
{
    std::string target = request.container;
    if (request.outputFolder.empty())
        return target;
    std::string leaf(target.size() + 1, '\0');
    ExtractBaseName(leaf.data(), request.container);
    leaf.resize(std::strlen(leaf.c_str()));
    target = request.outputFolder;
    if (!IsPathSeparator(target.back()))
        target += '/';
    return target + leaf;
}

// Reads the container and fits every picture: the patches, or none after
// saying why on standard error.
std::optional<FilePatches> plan(const PutBackRequest& request, Container& container, ConvertReporter& reporter,
                                std::vector<SlotChange>& changes, bool& refused)
{
    std::string why;
    if (!container.Index(why)) {
        reporter.failed(request.container, why);
        refused = true;
        return std::nullopt;
    }
    refused = PlanPutBack(container, request.pictures, request.settings, reporter, changes) != 0;
    FilePatches patches;
    if (!PatchesFor(container, changes, patches, why)) {
        reporter.failed(request.container, why);
        refused = true;
        return std::nullopt;
    }
    if (refused)
        return std::nullopt;
    return patches;
}

bool listOnly(const PutBackRequest& request, Container& container, ConvertReporter& reporter)
{
    std::vector<SlotChange> changes;
    bool refused = false;
    plan(request, container, reporter, changes, refused);
    std::string lines = PutBackListHeader();
    for (const SlotChange& change : changes)
        lines += PutBackListLine(change);
    WriteText(STANDARD_OUTPUT, lines);
    return !refused;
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
                  tim.offset, TimKindName(tim.kind), tim.width, tim.height, palette.c_str(), tim.bytes,
                  change.changedBytes, change.sectorsRebuilt);
    return QuotedName(change.picture) + fields;
}

bool RunPutBack(const PutBackRequest& request)
{
    ConvertReporter reporter(0, false);
    Container container;
    std::string why;
    if (!container.OpenFile(request.container, why)) {
        reporter.failed(request.container, why);
        return false;
    }
    if (request.list)
        return listOnly(request, container, reporter);

    const bool elsewhere = !request.outputFolder.empty();
    std::promise<std::optional<FilePatches>> promise;
    const LaterPatches later = promise.get_future().share();
    bool refused = false;
    bool unchanged = false; // nothing to write over the container
    std::thread planner([&] {
        std::optional<FilePatches> patches;
        try {
            std::vector<SlotChange> changes;
            patches = plan(request, container, reporter, changes, refused);
            container.Unmap();
        } catch (const std::exception& error) {
            // Out of memory, most likely: the changes are withdrawn.
            reporter.failed(request.container, std::string("cannot be read: ") + error.what());
            refused = true;
        }
        if (patches && patches->empty() && !elsewhere) {
            unchanged = true;
            patches.reset();
        }
        promise.set_value(std::move(patches));
    });
    const std::string target = targetOf(request);
    PatchedFile content(container.reader(), later);
    const WriteMode mode = elsewhere && !request.force ? WriteMode::NO_REPLACE : WriteMode::REPLACE;
    std::error_code reason;
    const int32_t result = WriteFileSafely(target.c_str(), content, mode, reason);
    planner.join();
    if (refused)
        return false;
    if (unchanged)
        return true;
    if (result == WRITE_EXISTS) {
        reporter.failed(request.container, QuotedName(target) + " exists (use --force to replace it)");
        return false;
    }
    if (result != WRITE_OK) {
        reporter.failed(request.container, "cannot write " + QuotedName(target) + ": " + reason.message());
        return false;
    }
    return true;
}
