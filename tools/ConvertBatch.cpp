#include "ConvertBatch.h"

#include <atomic>
#include <filesystem>
#include <system_error>
#include <thread>

#include "ByteBuffer.h"
#include "ConvertReporter.h"
#include "FileWriter.h"
#include "Kuvro.h"
#include "OpenFailure.h"
#include "PlacementHook.h"
#include "QuotedName.h"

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

// Converts one job; on failure reports why and returns false.
bool convertOne(CKuvro& decoder, const ConvertJob& job, bool force, ConvertReporter& reporter)
{
    switch (job.clash) {
    case ConvertJob::AN_INPUT:
        reporter.failed(job.input, QuotedName(job.output) + " is one of the input files");
        return false;
    case ConvertJob::SAME_AS_EARLIER:
        reporter.failed(job.input, QuotedName(job.output) + " is the output of " + QuotedName(job.earlierInput)
                                       + " already");
        return false;
    case ConvertJob::NO_CLASH:
        break;
    }
    // Spares the decoding; whether the name is free is decided again, by
    // the system, when the BMP is placed.
    if (!force && entryExists(job.output)) {
        reporter.failed(job.input, existsMessage(job.output));
        return false;
    }
    if (decoder.Open(job.input) != 0) {
        reporter.failed(job.input, DescribeOpenFailure(decoder, job.input));
        return false;
    }
    BeforePlacing(job.output);
    std::error_code reason;
    const int32_t result = WriteFileSafely(job.output.c_str(), decoder.Bitmap, static_cast<size_t>(decoder.BitmapSize),
                                           force ? WriteMode::REPLACE : WriteMode::NO_REPLACE, reason);
    if (result == WRITE_EXISTS) {
        reporter.failed(job.input, existsMessage(job.output));
        return false;
    }
    if (result != WRITE_OK) {
        reporter.failed(job.input, "cannot write " + QuotedName(job.output) + ": " + reason.message());
        return false;
    }
    return true;
}

} // namespace

size_t RunConvertJobs(const std::vector<ConvertJob>& jobs, bool force, unsigned workers,
                      ConvertReporter& reporter)
{
    // Picture after picture: the decoders' released blocks stay resident
    // for the next one.
    const KeepSpareBlocksResident batch;
    std::atomic<size_t> next{0};
    std::atomic<size_t> failures{0};
    auto work = [&] {
        CKuvro decoder;
        for (size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < jobs.size();) {
            if (!convertOne(decoder, jobs[i], force, reporter))
                failures.fetch_add(1, std::memory_order_relaxed);
            reporter.finishedOne();
        }
    };

    if (workers > jobs.size())
        workers = static_cast<unsigned>(jobs.size());
    std::vector<std::thread> helpers;
    if (workers > 1) {
        helpers.reserve(workers - 1);
        try {
            for (unsigned i = 1; i < workers; ++i)
                helpers.emplace_back(work);
        } catch (const std::system_error&) {
            // The system has no more threads to give: go on with those made.
        }
    }
    work();
    for (std::thread& helper : helpers)
        helper.join();
    return failures.load();
}
