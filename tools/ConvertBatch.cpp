#include "ConvertBatch.h"

#include <atomic>
#include <system_error>
#include <thread>

#include <sys/stat.h>

#include "ConvertReporter.h"
#include "FileHelpers.h"
#include "Kuvro.h"
#include "OpenFailure.h"

namespace {

// Any entry at all counts as existing, also a dangling link or a folder:
// without --force nothing that is there gets replaced.
bool pathExists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// Converts one job; on failure reports why and returns false.
bool convertOne(CKuvro& decoder, const ConvertJob& job, bool force, ConvertReporter& reporter)
{
    switch (job.clash) {
    case ConvertJob::AN_INPUT:
        reporter.failed(job.input, job.output + " is one of the input files");
        return false;
    case ConvertJob::SAME_AS_EARLIER:
        reporter.failed(job.input, job.output + " is the output of " + job.earlierInput + " already");
        return false;
    case ConvertJob::NO_CLASH:
        break;
    }
    if (!force && pathExists(job.output)) {
        reporter.failed(job.input, job.output + " exists (use --force to replace it)");
        return false;
    }
    if (decoder.Open(job.input) != 0) {
        reporter.failed(job.input, DescribeOpenFailure(decoder, job.input));
        return false;
    }
    if (WriteFileBytes(job.output.c_str(), decoder.Bitmap, decoder.BitmapSize) != WRITE_OK) {
        reporter.failed(job.input, "cannot write " + job.output);
        return false;
    }
    return true;
}

} // namespace

size_t RunConvertJobs(const std::vector<ConvertJob>& jobs, bool force, unsigned workers,
                      ConvertReporter& reporter)
{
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
