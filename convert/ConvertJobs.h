#ifndef KUVRO_CONVERT_CONVERTJOBS_H
#define KUVRO_CONVERT_CONVERTJOBS_H

#include <string>
#include <vector>

#include "ScanData.h"
#include "TimScan.h"

// The output name for a TIM, without its extension: the input path with its
// extension cut off, or, when folder is not empty, its base name so treated
// inside folder; then suffix. "dir/face.tim" gives "dir/face" or
// "folder/face"; "game.bin" with the suffix "@00001000" "game@00001000".
std::string OutputBaseFor(const char* input, const std::string& folder, const std::string& suffix = "");

// The suffix of the file for palette n when every palette gets a file.
std::string PaletteSuffix(int32_t n);

// Where a TIM comes from: a FILE, or a TIM found in a FILE given with --scan.
struct ConvertSource {
    const char* input = nullptr;
    const ScanData* container = nullptr; // the data it was found in; nullptr: the whole FILE
    FoundTim found;                      // with a container: where in it
};

// One TIM and where its output goes. A run never lets two inputs write the
// same file, nor an output replace a file the run reads: such a job is not
// converted, even with --force.
struct ConvertJob {
    enum Clash { NO_CLASH, AN_INPUT, SAME_AS_EARLIER };

    const char* input = nullptr;
    std::string label;                   // how messages name it: FILE, or FILE@OFFSET
    const ScanData* container = nullptr;
    FoundTim found;
    std::string base;                    // the output path without its extension
    const char* extension = ".bmp";
    std::string output;                  // base and extension (with every palette: palette 0's)
    Clash clash = NO_CLASH;
    const char* earlierInput = nullptr; // for SAME_AS_EARLIER: who has the name
};

// The jobs for sources, in the same order. Paths are compared by the file
// they lead to (device and inode, links followed), or, for a name not taken
// yet, by its folder's identity and the name: "./a.bmp", "dir/../a.bmp", a
// link to a.bmp and a hard link of it are all a.bmp. The first input to
// name an output keeps it. allPalettes names each first output with the
// suffix of palette 0.
std::vector<ConvertJob> PlanConvertJobs(const std::vector<ConvertSource>& sources, const std::string& folder,
                                        const char* extension = ".bmp", bool allPalettes = false);

#endif
