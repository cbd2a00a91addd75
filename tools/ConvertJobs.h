#ifndef KUVRO_TOOLS_CONVERTJOBS_H
#define KUVRO_TOOLS_CONVERTJOBS_H

#include <string>
#include <vector>

// The BMP name for a TIM: the input path with its extension replaced by
// ".bmp", or, when folder is not empty, its base name so treated inside
// folder. "dir/face.tim" gives "dir/face.bmp" or "folder/face.bmp".
std::string OutputNameFor(const char* input, const std::string& folder);

// One input and where its BMP goes. A run never lets two inputs write the
// same file, nor a BMP replace a file the run reads: such a job is not
// converted, even with --force.
struct ConvertJob {
    enum Clash { NO_CLASH, AN_INPUT, SAME_AS_EARLIER };

    const char* input = nullptr;
    std::string output;
    Clash clash = NO_CLASH;
    const char* earlierInput = nullptr; // for SAME_AS_EARLIER: who has the name
};

// The jobs for files, in the same order. Paths are compared by the file
// they lead to (device and inode, links followed), or, for a name not taken
// yet, by its folder's identity and the name: "./a.bmp", "dir/../a.bmp", a
// link to a.bmp and a hard link of it are all a.bmp. The first input to
// name an output keeps it.
std::vector<ConvertJob> PlanConvertJobs(const std::vector<const char*>& files, const std::string& folder);

#endif
