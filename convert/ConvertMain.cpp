#include "ConvertMain.h"

#include <cstring>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "Console.h"
#include "Container.h"
#include "ConvertBatch.h"
#include "ConvertJobs.h"
#include "ConvertList.h"
#include "ConvertOptions.h"
#include "ConvertReporter.h"
#include "FileWriter.h"
#include "PutBack.h"
#include "QuotedName.h"

namespace {

enum ExitStatus {
    EXIT_ALL_CONVERTED = 0,
    EXIT_SOME_FAILED = 1,
    EXIT_USAGE = 2,
};

// Writes the --help or --version text; a failed write (a full disk, a
// closed standard output) is said on standard error, as GNU tools do.
int printText(const std::string& text)
{
    const std::error_code error = WriteText(STANDARD_OUTPUT, text);
    if (!error)
        return EXIT_ALL_CONVERTED;
    WriteText(STANDARD_ERROR, "kuvro-convert: write error: " + error.message() + "\n");
    return EXIT_SOME_FAILED;
}

// A folder that cannot take the output files stops the run before any
// decoding, with one line instead of one per file.
bool outputFolderWritable(const ConvertOptions& options)
{
    std::error_code reason;
    if (options.outputFolder.empty() || CanCreateFilesIn(options.outputFolder.c_str(), reason))
        return true;
    WriteText(STANDARD_ERROR, "kuvro-convert: cannot write into " + QuotedName(options.outputFolder) + ": "
                                 + reason.message() + "\n");
    return false;
}

// The TIMs to convert, each FILE or each TIM found in each FILE; the
// containers opened hold the bytes of the TIMs found. Adds a FILE that
// cannot be opened as a container to failures.
std::vector<ConvertSource> findSources(const ConvertOptions& options,
                                       std::vector<std::unique_ptr<Container>>& containers, size_t& failures)
{
    std::vector<ConvertSource> sources;
    for (const char* file : options.files) {
        if (!options.scan) {
            sources.push_back(ConvertSource{file, nullptr, {}});
            continue;
        }
        auto container = std::make_unique<Container>();
        std::string why;
        if (!container->Open(file, why)) {
            ConvertReporter(0, false).failed(file, why);
            ++failures;
            continue;
        }
        for (const FoundTim& tim : container->Scan())
            sources.push_back(ConvertSource{file, &container->data(), tim});
        containers.push_back(std::move(container));
    }
    return sources;
}

unsigned workerCount(const ConvertOptions& options)
{
    unsigned workers = options.jobs;
    if (workers == 0)
        workers = std::thread::hardware_concurrency();
    if (workers == 0)
        workers = 1;
    return workers;
}

// Converts what the options name; the exit status.
int convertAll(const ConvertOptions& options)
{
    size_t failures = 0;
    std::vector<std::unique_ptr<Container>> containers;
    const std::vector<ConvertSource> sources = findSources(options, containers, failures);
    const char* extension = options.type == OutputType::PNG ? ".png"
        : options.type == OutputType::TIM                   ? ".tim"
                                                            : ".bmp";
    const std::vector<ConvertJob> jobs = PlanConvertJobs(sources, options.outputFolder, extension,
                                                         options.allPalettes);
    const unsigned workers = workerCount(options);

    const bool progress = !options.quiet && jobs.size() > 1 && IsTerminal(STANDARD_ERROR);
    ConvertReporter reporter(jobs.size(), progress);
    ConvertSettings settings;
    settings.force = options.force;
    settings.type = options.type;
    settings.alpha = options.alpha;
    settings.palette = options.palette;
    settings.allPalettes = options.allPalettes;
    settings.timMake = options.timMake;
    failures += RunConvertJobs(jobs, settings, workers, reporter);
    reporter.end();
    return failures == 0 ? EXIT_ALL_CONVERTED : EXIT_SOME_FAILED;
}

// --into: the pictures go back into their container in one pass.
int putBack(const ConvertOptions& options)
{
    if (!options.list && !outputFolderWritable(options))
        return EXIT_SOME_FAILED;
    PutBackRequest request;
    request.container = options.into;
    request.pictures = options.files;
    request.outputFolder = options.outputFolder;
    request.force = options.force;
    request.list = options.list;
    request.settings.alpha = options.alpha;
    request.settings.alphaGiven = options.alphaGiven;
    return RunPutBack(request) ? EXIT_ALL_CONVERTED : EXIT_SOME_FAILED;
}

} // namespace

int RunKuvroConvert(int argc, char** argv)
{
    ConvertOptions options;
    std::string error;
    if (!ParseConvertOptions(argc, argv, options, error)) {
        WriteText(STANDARD_ERROR,
                  "kuvro-convert: " + error + "\nTry 'kuvro-convert --help' for more information.\n");
        return EXIT_USAGE;
    }
    if (options.help)
        return printText(ConvertUsageText());
    if (options.version)
        return printText("kuvro-convert " KUVRO_VERSION "\n");

    if (options.into != nullptr)
        return putBack(options);
    if (options.list) {
        ConvertReporter reporter(options.files.size(), false);
        return ListTims(options.files, options.scan, reporter) == 0 ? EXIT_ALL_CONVERTED : EXIT_SOME_FAILED;
    }
    if (!outputFolderWritable(options))
        return EXIT_SOME_FAILED;
    return convertAll(options);
}
