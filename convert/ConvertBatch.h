#ifndef KUVRO_CONVERT_CONVERTBATCH_H
#define KUVRO_CONVERT_CONVERTBATCH_H

#include <cstddef>
#include <vector>

#include "ConvertJobs.h"
#include "ConvertOptions.h"

class ConvertReporter;

// How every job of a run is converted.
struct ConvertSettings {
    bool force = false;                // replace existing files
    OutputType type = OutputType::BMP;
    AlphaMode alpha = AlphaMode::NONE; // PNG only
    int32_t palette = 0;               // of 4-bit and 8-bit TIMs
    bool allPalettes = false;          // one file per palette instead
    unsigned pngThreads = 1;           // threads deflating one large PNG
    TimMakeOptions timMake;            // -t tim
};

// Converts every job with up to workers threads, each with a decoder of
// its own taking the next job as it becomes free. A single worker runs on
// the calling thread. Workers beyond the number of jobs deflate large PNGs
// with the job's worker (settings.pngThreads is set from them). Returns how many jobs were not wholly converted;
// each failure was reported to reporter.
size_t RunConvertJobs(const std::vector<ConvertJob>& jobs, const ConvertSettings& settings, unsigned workers,
                      ConvertReporter& reporter);

#endif
