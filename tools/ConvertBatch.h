#ifndef KUVRO_TOOLS_CONVERTBATCH_H
#define KUVRO_TOOLS_CONVERTBATCH_H

#include <cstddef>
#include <vector>

#include "ConvertJobs.h"

class ConvertReporter;

// Converts every job with up to workers threads, each with a decoder of
// its own taking the next job as it becomes free. A single worker runs on
// the calling thread. Returns how many jobs were not converted; each of
// them was reported to reporter.
size_t RunConvertJobs(const std::vector<ConvertJob>& jobs, bool force, unsigned workers,
                      ConvertReporter& reporter);

#endif
