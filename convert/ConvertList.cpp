/*
 * Lists TIMs as tab-separated lines on standard output. A header comes first; then, for each FILE,
 * either every TIM a --scan container finds or the FILE itself checked as one TIM. A file's
 * failure is reported before its lines, which go out in a single WriteText, and each file is
 * counted as finished.
 */
#include "ConvertList.h"

#include <cinttypes>
#include <cstdio>

#include "Console.h"
#include "Container.h"
#include "ConvertReporter.h"
#include "FileHelpers.h"
#include "MappedFile.h"
#include "QuotedName.h"
#include "TimCheck.h"

namespace {

// The FILE itself as one TIM, checked as the decoder checks it; only its
// headers are read. false with a reason for the user when it is not one.
bool describeFile(const char* path, FoundTim& tim, std::string& reason)
{
    MappedFile file;
    std::error_code error;
    if (!file.Open(path, error)) {
        reason = ReadFailure(error);
        return false;
    }
    // Files this large are refused before the size is narrowed to size_t for CheckTim.
    if (file.size() >= static_cast<uint64_t>(kFileLengthTooLarge)) {
        reason = "cannot be read (2 GiB or larger)";
        return false;
    }
    TimLayout layout;
    const TimStatus status = CheckTim(file.data(), static_cast<size_t>(file.size()), &layout);
    if (status != TIM_OK) {
        reason = TimStatusText(status);
        // For an unsupported kind, the 32-bit value at offset 4 is added to the reason in hex.
        if (status == TIM_UNSUPPORTED_KIND) {
            char flags[32];
            std::snprintf(flags, sizeof flags, " (flags 0x%08" PRIX32 ")", ReadU32(file.data() + 4));
            reason += flags;
        }
        return false;
    }
    // The whole FILE is the TIM, so it starts at offset 0 and its bytes are the file's size.
    tim.offset = 0;
    tim.kind = layout.kind;
    tim.width = layout.width;
    tim.height = layout.h;
    tim.palettes = layout.palettes;
    tim.bytes = file.size();
    return true;
}

} // namespace

std::string ListHeader()
{
    return "name\toffset\tkind\tsize\tpalettes\tbytes\n";
}

std::string ListLine(const std::string& name, const FoundTim& tim)
{
    char fields[128];
    // The offset is eight zero-padded hex digits, and the size is width x height: a 64 by 32 TIM
    // at 0x1000 gives "\t00001000\t…\t64x32\t…".
    std::snprintf(fields, sizeof fields, "\t%08" PRIx64 "\t%s\t%" PRId32 "x%" PRId32 "\t%" PRId32 "\t%" PRIu64 "\n",
                  tim.offset, TimKindName(tim.kind), tim.width, tim.height, tim.palettes, tim.bytes);
    return QuotedName(name) + fields;
}

size_t ListTims(const std::vector<const char*>& files, bool scan, ConvertReporter& reporter)
{
    WriteText(STANDARD_OUTPUT, ListHeader());
    size_t failures = 0;
    for (const char* file : files) {
        std::string reason;
        std::string lines;
        if (scan) {
            Container container;
            if (container.Open(file, reason)) {
                for (const FoundTim& tim : container.Scan())
                    lines += ListLine(file, tim);
            }
        } else {
            FoundTim tim;
            if (describeFile(file, tim, reason))
                lines = ListLine(file, tim);
        }
        // A failure is known only by a non-empty reason, so a container with no TIMs writes no
        // lines and is not counted.
        if (!reason.empty()) {
            reporter.failed(file, reason);
            ++failures;
        }
        WriteText(STANDARD_OUTPUT, lines);
        reporter.finishedOne();
    }
    return failures;
}
