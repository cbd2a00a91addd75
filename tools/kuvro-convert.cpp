// kuvro-convert: converts PlayStation TIM images into Windows BMP files with
// the same decoder as the viewer, so every BMP holds exactly the bytes the
// viewer would save.

#include <string>
#include <thread>

#include <unistd.h>

#include "ConvertBatch.h"
#include "ConvertJobs.h"
#include "ConvertOptions.h"
#include "ConvertReporter.h"

namespace {

enum ExitStatus {
    EXIT_ALL_CONVERTED = 0,
    EXIT_SOME_FAILED = 1,
    EXIT_USAGE = 2,
};

} // namespace

int main(int argc, char** argv)
{
    ConvertOptions options;
    std::string error;
    if (!ParseConvertOptions(argc, argv, options, error)) {
        WriteText(STDERR_FILENO,
                  "kuvro-convert: " + error + "\nTry 'kuvro-convert --help' for more information.\n");
        return EXIT_USAGE;
    }
    if (options.help) {
        WriteText(STDOUT_FILENO, ConvertUsageText());
        return EXIT_ALL_CONVERTED;
    }
    if (options.version) {
        WriteText(STDOUT_FILENO, "kuvro-convert " KUVRO_VERSION "\n");
        return EXIT_ALL_CONVERTED;
    }

    const std::vector<ConvertJob> jobs = PlanConvertJobs(options.files, options.outputFolder);
    unsigned workers = options.jobs;
    if (workers == 0)
        workers = std::thread::hardware_concurrency();
    if (workers == 0)
        workers = 1;

    const bool progress = !options.quiet && jobs.size() > 1 && ::isatty(STDERR_FILENO);
    ConvertReporter reporter(jobs.size(), progress);
    const size_t failures = RunConvertJobs(jobs, options.force, workers, reporter);
    reporter.end();
    return failures == 0 ? EXIT_ALL_CONVERTED : EXIT_SOME_FAILED;
}
