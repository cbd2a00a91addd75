#ifndef KUVRO_TOOLS_CONVERTOPTIONS_H
#define KUVRO_TOOLS_CONVERTOPTIONS_H

#include <string>
#include <vector>

// What the command line of kuvro-convert asks for.
struct ConvertOptions {
    std::string outputFolder;        // empty: each BMP goes beside its TIM
    bool force = false;              // replace existing BMP files
    bool quiet = false;              // no progress display
    bool help = false;
    bool version = false;
    unsigned jobs = 0;               // workers; 0 means one per core
    std::vector<const char*> files;  // the TIM files, in command-line order
};

// Reads argv into options. Returns false on a usage error, with a one-line
// description in error. --help and --version need no FILE.
bool ParseConvertOptions(int argc, char** argv, ConvertOptions& options, std::string& error);

// The --help text.
const char* ConvertUsageText();

#endif
