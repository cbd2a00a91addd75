#include "ConvertBatch.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <new>
#include <optional>
#include <system_error>

#include "BmpImage.h"
#include "ByteBuffer.h"
#include "ConvertReporter.h"
#include "ConvertTim.h"
#include "FileHelpers.h"
#include "FileWriter.h"
#include "Kuvro.h"
#include "OpenFailure.h"
#include "PlacementHook.h"
#include "QuotedName.h"
#include "SharedWork.h"
#include "TimCheck.h"
#include "TimFile.h"
#include "TimPng.h"

namespace {

// Any entry at all counts as existing, also a dangling link or a folder:
// without --force nothing that is there gets replaced.
bool entryExists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

std::string existsMessage(const std::string& output)
{
    return QuotedName(output) + " exists (use --force to replace it)";
}

// Loads the job's TIM into decoder: the whole FILE, or the bytes of a TIM
// found in a container. On failure reports why and returns false.
bool load(CKuvro& decoder, const ConvertJob& job, ConvertReporter& reporter)
{
    if (job.container == nullptr) {
        if (decoder.LoadFile(job.input) == 0)
            return true;
        reporter.failed(job.input, DescribeOpenFailure(decoder, job.input));
        return false;
    }
    // The scan checked that the TIM lies inside the data; only then is
    // memory taken for its bytes.
    const uint64_t length = DecodeLength(job.found, job.container->size());
    if (length >= static_cast<uint64_t>(kFileLengthTooLarge)) {
        reporter.failed(job.label.c_str(), "cannot be read (2 GiB or larger)");
        return false;
    }
    std::vector<uint8_t> bytes;
    try {
        bytes.resize(static_cast<size_t>(length));
    } catch (const std::bad_alloc&) {
        reporter.failed(job.label.c_str(), "out of memory");
        return false;
    }
    if (!job.container->read(job.found.offset, bytes.data(), bytes.size())
        || decoder.LoadBytes(bytes.data(), bytes.size()) != 0) {
        reporter.failed(job.label.c_str(), "out of memory");
        return false;
    }
    return true;
}

// Places one output file; on failure reports why and returns false.
// unreadable, when given, tells a failure to read the input for the content
// (empty when that was not the cause).
bool place(const ConvertJob& job, const std::string& output, ByteSource& content, bool force,
           ConvertReporter& reporter, const std::function<std::string()>& unreadable = nullptr)
{
    BeforePlacing(output);
    std::error_code reason;
    const int32_t result =
        WriteFileSafely(output.c_str(), content, force ? WriteMode::REPLACE : WriteMode::NO_REPLACE, reason);
    if (result == WRITE_EXISTS) {
        reporter.failed(job.label.c_str(), existsMessage(output));
        return false;
    }
    if (result != WRITE_OK) {
        const std::string unread = unreadable ? unreadable() : std::string();
        reporter.failed(job.label.c_str(),
                        unread.empty() ? "cannot write " + QuotedName(output) + ": " + reason.message() : unread);
        return false;
    }
    return true;
}

// The encoders of one worker.
struct Encoders {
    CKuvro decoder;
    TimPng png;
};

// Whether the job may write its output at all: the name is no input's nor
// an earlier job's, and is free unless replacing; reports why not.
bool outputAllowed(const ConvertJob& job, const ConvertSettings& settings, ConvertReporter& reporter)
{
    const char* label = job.label.c_str();
    switch (job.clash) {
    case ConvertJob::AN_INPUT:
        reporter.failed(label, QuotedName(job.output) + " is one of the input files");
        return false;
    case ConvertJob::SAME_AS_EARLIER:
        reporter.failed(label, QuotedName(job.output) + " is the output of " + QuotedName(job.earlierInput)
                                   + " already");
        return false;
    case ConvertJob::NO_CLASH:
        break;
    }
    // Spares the decoding; whether the name is free is decided again, by
    // the system, when the output is placed.
    if (!settings.force && entryExists(job.output)) {
        reporter.failed(label, existsMessage(job.output));
        return false;
    }
    return true;
}

// Where the rows of a job's TIM come from.
struct Source {
    TimFile streamed;
    std::optional<TimRowsInMemory> inMemory;
    const uint8_t* head = nullptr;
    TimRows* rows = nullptr;
    TimLayout layout;
};

// A TIM file becomes a BMP a band of rows at a time, read as they are
// needed. Anything else, and a file that cannot be read so or is refused,
// is loaded whole into decoder, which also tells why it is refused. On
// failure reports why and returns false.
bool chooseSource(CKuvro& decoder, const ConvertJob& job, const ConvertSettings& settings,
                  ConvertReporter& reporter, Source& source)
{
    if (settings.type == OutputType::BMP && job.container == nullptr && source.streamed.Open(job.input)) {
        source.head = source.streamed.head();
        source.layout = source.streamed.layout();
        source.rows = &source.streamed;
        return true;
    }
    if (!load(decoder, job, reporter))
        return false;
    if (CheckTim(decoder.FileData, static_cast<size_t>(decoder.FileLength), &source.layout) != TIM_OK) {
        reporter.failed(job.label.c_str(), DescribeOpenFailure(decoder, job.input));
        return false;
    }
    source.head = decoder.FileData;
    source.rows = &source.inMemory.emplace(decoder.FileData, source.layout);
    return true;
}

// The palettes to write, first to last: one, or every one with a file of
// its own. Reports a palette the TIM does not have and returns false.
bool choosePalettes(const TimLayout& layout, const ConvertSettings& settings, const char* label,
                    ConvertReporter& reporter, int32_t& first, int32_t& last)
{
    const bool indexed = layout.paletteEntries != 0;
    first = indexed ? settings.palette : 0;
    last = first;
    if (indexed && settings.allPalettes) {
        first = 0;
        last = layout.palettes - 1;
    } else if (indexed && settings.palette >= layout.palettes) {
        reporter.failed(label, "no palette " + std::to_string(settings.palette) + ": has "
                                   + std::to_string(layout.palettes) + (layout.palettes == 1 ? " palette" : " palettes"));
        return false;
    }
    return true;
}

// What came of writing one palette's output.
enum class Written {
    PLACED,
    NOT_PLACED, // reported; the job's other palettes go on
    STOPPED,    // reported; the job ends here
};

// Writes the output of one palette as a PNG, made whole in memory.
Written writePng(Encoders& encoders, const TimLayout& layout, const ConvertJob& job, const std::string& output,
                 int32_t palette, const ConvertSettings& settings, ConvertReporter& reporter)
{
    if (encoders.png.Make(encoders.decoder.FileData, static_cast<size_t>(encoders.decoder.FileLength), layout, palette,
                          settings.alpha, settings.pngThreads) != 0) {
        reporter.failed(job.label.c_str(), encoders.png.reason());
        return Written::STOPPED;
    }
    MemoryBytes png(encoders.png.bytes(), encoders.png.size());
    return place(job, output, png, settings.force, reporter) ? Written::PLACED : Written::NOT_PLACED;
}

// Writes the output of one palette as a BMP, which goes to the file a band
// of rows at a time, never built whole in memory.
Written writeBmp(Source& source, const ConvertJob& job, const std::string& output, int32_t palette,
                 const ConvertSettings& settings, ConvertReporter& reporter)
{
    std::optional<BmpBytes> bmp;
    try {
        bmp.emplace(source.head, source.layout, palette, *source.rows);
    } catch (const std::bad_alloc&) {
        reporter.failed(job.label.c_str(), "out of memory");
        return Written::STOPPED;
    }
    const bool placed = place(job, output, *bmp, settings.force, reporter, [&] {
        return bmp->unreadable() ? "cannot be read: " + source.streamed.reason().message() : std::string();
    });
    return placed ? Written::PLACED : Written::NOT_PLACED;
}

// -t tim: makes the TIM of the job's picture, whole in memory, and places
// it; on failure reports why and returns false.
bool convertToTim(const ConvertJob& job, const ConvertSettings& settings, ConvertReporter& reporter)
{
    std::vector<uint8_t> tim;
    std::string reason;
    std::string warning;
    if (!MakeTimOfPicture(job.input, settings.timMake, tim, reason, warning)) {
        reporter.failed(job.label.c_str(), reason);
        return false;
    }
    if (!warning.empty())
        reporter.warned(job.label.c_str(), warning);
    MemoryBytes bytes(tim.data(), tim.size());
    return place(job, job.output, bytes, settings.force, reporter);
}

// Converts one job; on failure reports why and returns false.
bool convertOne(Encoders& encoders, const ConvertJob& job, const ConvertSettings& settings,
                ConvertReporter& reporter)
{
    if (!outputAllowed(job, settings, reporter))
        return false;
    if (settings.type == OutputType::TIM)
        return convertToTim(job, settings, reporter);
    Source source;
    if (!chooseSource(encoders.decoder, job, settings, reporter, source))
        return false;
    const char* label = job.label.c_str();
    int32_t first = 0;
    int32_t last = 0;
    if (!choosePalettes(source.layout, settings, label, reporter, first, last))
        return false;
    const bool suffixed = source.layout.paletteEntries != 0 && settings.allPalettes;
    bool allPlaced = true;
    for (int32_t palette = first; palette <= last; ++palette) {
        const std::string output = job.base + (suffixed ? PaletteSuffix(palette) : "") + job.extension;
        if (!settings.force && palette != first && entryExists(output)) {
            reporter.failed(label, existsMessage(output));
            allPlaced = false;
            continue;
        }
        const Written written = settings.type == OutputType::PNG
            ? writePng(encoders, source.layout, job, output, palette, settings, reporter)
            : writeBmp(source, job, output, palette, settings, reporter);
        if (written == Written::STOPPED)
            return false;
        allPlaced &= written == Written::PLACED;
    }
    return allPlaced;
}

} // namespace

size_t RunConvertJobs(const std::vector<ConvertJob>& jobs, const ConvertSettings& settings, unsigned workers,
                      ConvertReporter& reporter)
{
    // Picture after picture: the decoders' released blocks stay resident
    // for the next one.
    const KeepSpareBlocksResident batch;
    // Threads no file would have go to deflating large PNGs.
    ConvertSettings shared = settings;
    if (!jobs.empty())
        shared.pngThreads = std::max<unsigned>(1, static_cast<unsigned>(workers / jobs.size()));
    std::atomic<size_t> next{0};
    std::atomic<size_t> failures{0};
    auto work = [&] {
        Encoders encoders;
        for (size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < jobs.size();) {
            if (!convertOne(encoders, jobs[i], shared, reporter))
                failures.fetch_add(1, std::memory_order_relaxed);
            reporter.finishedOne();
        }
    };

    if (workers > jobs.size())
        workers = static_cast<unsigned>(jobs.size());
    RunShared(workers, work);
    return failures.load();
}
