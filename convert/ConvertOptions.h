#ifndef KUVRO_CONVERT_CONVERTOPTIONS_H
#define KUVRO_CONVERT_CONVERTOPTIONS_H

#include <cstdint>
#include <string>
#include <vector>

#include "PixelExpand.h"
#include "TimBuild.h"

enum class OutputType { BMP, PNG, TIM };

// What the command line of kuvro-convert asks for.
struct ConvertOptions {
    std::string outputFolder;        // empty: each output goes beside its input
    bool force = false;              // replace existing BMP files
    bool quiet = false;              // no progress display
    bool help = false;
    bool version = false;
    unsigned jobs = 0;               // workers; 0 means one per core
    OutputType type = OutputType::BMP;
    AlphaMode alpha = AlphaMode::NONE; // PNG only
    int32_t palette = 0;             // the palette of 4-bit and 8-bit TIMs
    bool allPalettes = false;        // one output per palette instead
    bool scan = false;               // each FILE is a container of TIMs
    bool list = false;               // write nothing, list the TIMs
    std::vector<const char*> files;  // the TIM files, in command-line order
    // --into: the container the FILEs (pictures) go back into.
    const char* into = nullptr;
    bool alphaGiven = false;         // -a was given
    // -t tim: how each picture becomes a TIM (--depth, --quantize,
    // --dither, --at, --clut-at; its alpha is -a's).
    TimMakeOptions timMake;
};

// Reads argv into options. Returns false on a usage error, with a one-line
// description in error. --help and --version need no FILE.
bool ParseConvertOptions(int argc, char** argv, ConvertOptions& options, std::string& error);

// The --help text.
const char* ConvertUsageText();

#endif
