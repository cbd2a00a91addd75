#include "ConvertOptions.h"

#include <cerrno>
#include <cstdlib>

#include <getopt.h>

namespace {

// More workers than this only costs memory: each holds a whole file and
// its BMP image.
constexpr unsigned long kMaxJobs = 1024;

// Long options without a letter of their own.
enum : int {
    OPTION_SCAN = 256,
    OPTION_LIST,
    OPTION_INTO,
    // -t tim
    OPTION_DEPTH,
    OPTION_QUANTIZE,
    OPTION_DITHER,
    OPTION_AT,
    OPTION_CLUT_AT,
};

const option kLongOptions[] = {
    {"output", required_argument, nullptr, 'o'},
    {"type", required_argument, nullptr, 't'},
    {"alpha", required_argument, nullptr, 'a'},
    {"clut", required_argument, nullptr, 'c'},
    {"scan", no_argument, nullptr, OPTION_SCAN},
    {"list", no_argument, nullptr, OPTION_LIST},
    {"into", required_argument, nullptr, OPTION_INTO},
    {"depth", required_argument, nullptr, OPTION_DEPTH},
    {"quantize", no_argument, nullptr, OPTION_QUANTIZE},
    {"dither", no_argument, nullptr, OPTION_DITHER},
    {"at", required_argument, nullptr, OPTION_AT},
    {"clut-at", required_argument, nullptr, OPTION_CLUT_AT},
    {"force", no_argument, nullptr, 'f'},
    {"jobs", required_argument, nullptr, 'j'},
    {"quiet", no_argument, nullptr, 'q'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// The leading ':' makes getopt report a missing argument as ':' and keeps
// it from printing messages of its own.
const char kShortOptions[] = ":o:fj:qhVt:a:c:";

bool parseJobs(const char* text, unsigned& jobs)
{
    if (*text < '0' || *text > '9')
        return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long n = std::strtoul(text, &end, 10);
    if (errno != 0 || *end != '\0' || n < 1 || n > kMaxJobs)
        return false;
    jobs = static_cast<unsigned>(n);
    return true;
}

// A palette number: 0 to 65535 in decimal digits, or "all".
bool parsePalette(const char* text, ConvertOptions& options)
{
    if (std::string(text) == "all") {
        options.allPalettes = true;
        return true;
    }
    if (*text < '0' || *text > '9')
        return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long n = std::strtoul(text, &end, 10);
    if (errno != 0 || *end != '\0' || n > 65535)
        return false;
    options.palette = static_cast<int32_t>(n);
    options.allPalettes = false;
    return true;
}

// The long name of an option with a letter, for messages.
const char* longName(int letter)
{
    for (const option& o : kLongOptions) {
        if (o.name != nullptr && o.val == letter)
            return o.name;
    }
    return "";
}

// The option word up to any "=value".
std::string optionWord(const char* word)
{
    const std::string text = word;
    return text.substr(0, text.find('='));
}

// The message for an option getopt refused with '?'. optopt is 0 for an
// unknown long option, whose word is the one just passed; a letter of ours
// comes from a long option given a value it does not take; any other
// letter is an unknown short option, perhaps inside a bundle like "-fz".
std::string refusedOption(char** argv)
{
    if (optopt == 0)
        return "unknown option '" + optionWord(argv[optind - 1]) + "'";
    for (const option& o : kLongOptions) {
        if (o.name != nullptr && o.val == optopt)
            return std::string("option '--") + o.name + "' takes no argument";
    }
    return std::string("unknown option '-") + static_cast<char>(optopt) + "'";
}

// The message for an option getopt found without its argument. That
// option ends the command line, so its word is the one just passed.
std::string missingArgument(char** argv)
{
    std::string name = argv[optind - 1];
    // The getopt of MinGW's runtime also answers ':' for a value given to
    // an option that takes none ("--force=yes").
    if (name.compare(0, 2, "--") == 0 && name.find('=') != std::string::npos)
        return "option '" + optionWord(name.c_str()) + "' takes no argument";
    if (name.compare(0, 2, "--") != 0)
        name = std::string("-") + static_cast<char>(optopt);
    return "option '" + name + "' needs an argument";
}

// The options that only switch something on, and what each switches.
struct FlagOption {
    int letter;
    bool ConvertOptions::*flag;
};

const FlagOption kFlagOptions[] = {
    {'f', &ConvertOptions::force},
    {'q', &ConvertOptions::quiet},
    {OPTION_SCAN, &ConvertOptions::scan},
    {OPTION_LIST, &ConvertOptions::list},
    {'h', &ConvertOptions::help},
    {'V', &ConvertOptions::version},
};

// A word an option takes and the value it names.
template <typename Value>
struct NamedValue {
    const char* word;
    Value value;
};

const NamedValue<OutputType> kOutputTypes[] = {
    {"bmp", OutputType::BMP},
    {"png", OutputType::PNG},
    {"tim", OutputType::TIM},
};

const NamedValue<AlphaMode> kAlphaModes[] = {
    {"none", AlphaMode::NONE},
    {"black", AlphaMode::BLACK},
    {"stp", AlphaMode::STP},
};

// Sets value to what word names in table; false when it names nothing.
template <typename Value, size_t N>
bool lookUp(const NamedValue<Value> (&table)[N], const char* word, Value& value)
{
    for (const NamedValue<Value>& entry : table) {
        if (std::string(word) == entry.word) {
            value = entry.value;
            return true;
        }
    }
    return false;
}

// Switches on the flag of option c; false when c is no flag option.
bool setFlag(int c, ConvertOptions& options)
{
    for (const FlagOption& o : kFlagOptions) {
        if (o.letter == c) {
            options.*o.flag = true;
            return true;
        }
    }
    return false;
}

bool takesValue(int c)
{
    return std::string("ojtac").find(static_cast<char>(c)) != std::string::npos;
}

// Reads the value of option c, one that takesValue; false with error when
// it is no value the option takes.
bool setValue(int c, const char* value, ConvertOptions& options, std::string& error)
{
    switch (c) {
    case 'o':
        if (*value == '\0') {
            error = "the output folder name is empty";
            return false;
        }
        options.outputFolder = value;
        return true;
    case 'j':
        if (parseJobs(value, options.jobs))
            return true;
        error = std::string("invalid number of jobs '") + value + "' (1 to " + std::to_string(kMaxJobs) + ")";
        return false;
    case 't':
        if (lookUp(kOutputTypes, value, options.type))
            return true;
        error = std::string("invalid output type '") + value + "' (bmp, png or tim)";
        return false;
    case 'a':
        if (lookUp(kAlphaModes, value, options.alpha))
            return true;
        error = std::string("invalid alpha mode '") + value + "' (none, black or stp)";
        return false;
    default:
        if (parsePalette(value, options))
            return true;
        error = std::string("invalid palette '") + value + "' (a number from 0, or all)";
        return false;
    }
}

// With --into: the options that mean nothing for a put-back, and --list
// with the options about the file written; false with error then.
bool checkInto(const ConvertOptions& options, int firstForWriting, bool typeOrClutGiven, std::string& error)
{
    if (*options.into == '\0') {
        error = "the container name is empty";
        return false;
    }
    if (options.scan || typeOrClutGiven) {
        error = options.scan ? "option '--scan' has no effect with '--into'"
                             : "options '--type' and '--clut' have no effect with '--into'";
        return false;
    }
    if (options.list && firstForWriting != 0) {
        error = std::string("option '--") + longName(firstForWriting) + "' has no effect with '--list'";
        return false;
    }
    if (options.files.empty()) {
        error = "no picture given";
        return false;
    }
    return true;
}

// The options of -t tim. A VRAM place "X,Y": two decimal numbers of at
// most 65535 (whether the block fits VRAM depends on the picture).
bool parsePlace(const char* text, VramPlace& place)
{
    long values[2] = {0, 0};
    for (long& value : values) {
        if (*text < '0' || *text > '9')
            return false;
        errno = 0;
        char* end = nullptr;
        value = std::strtol(text, &end, 10);
        if (errno != 0 || value > 65535)
            return false;
        text = end;
        if (&value == &values[0] && *text++ != ',')
            return false;
    }
    if (*text != '\0')
        return false;
    place = VramPlace{static_cast<int32_t>(values[0]), static_cast<int32_t>(values[1])};
    return true;
}

bool isTimOption(int c)
{
    return c >= OPTION_DEPTH && c <= OPTION_CLUT_AT;
}

// Reads one of the -t tim options; false with error for a bad value.
bool setTimOption(int c, const char* value, TimMakeOptions& tim, std::string& error)
{
    switch (c) {
    case OPTION_DEPTH:
        if (std::string(value) == "4" || std::string(value) == "8" || std::string(value) == "16") {
            tim.depth = std::atoi(value);
            return true;
        }
        error = std::string("invalid depth '") + value + "' (4, 8 or 16)";
        return false;
    case OPTION_QUANTIZE:
        tim.quantize = true;
        return true;
    case OPTION_DITHER:
        tim.dither = true;
        return true;
    case OPTION_AT:
        tim.pixelsAtGiven = parsePlace(value, tim.pixelsAt);
        if (!tim.pixelsAtGiven)
            error = std::string("invalid VRAM place '") + value + "' for '--at' (X,Y)";
        return tim.pixelsAtGiven;
    default:
        tim.clutAtGiven = parsePlace(value, tim.clutAt);
        if (!tim.clutAtGiven)
            error = std::string("invalid VRAM place '") + value + "' for '--clut-at' (X,Y)";
        return tim.clutAtGiven;
    }
}

// The -t tim options given with another type, or with options -t tim has
// no use for; false with error then.
bool checkTimCombination(const ConvertOptions& options, int firstTimOption, bool paletteGiven, std::string& error)
{
    if (firstTimOption != 0 && options.type != OutputType::TIM) {
        error = std::string("option '--") + longName(firstTimOption) + "' needs '--type=tim'";
        return false;
    }
    if (options.type != OutputType::TIM)
        return true;
    if (options.timMake.dither && !options.timMake.quantize) {
        error = "option '--dither' needs '--quantize'";
        return false;
    }
    if (options.scan) {
        error = "option '--scan' has no effect with '--type=tim'";
        return false;
    }
    if (paletteGiven) {
        error = "option '--clut' has no effect with '--type=tim'";
        return false;
    }
    return true;
}

// The options given together that make no sense; false with error then.
bool checkCombination(const ConvertOptions& options, int firstForWriting, bool alphaGiven, std::string& error)
{
    // --list writes no file: the options for the files written would be
    // silently without effect.
    if (options.list && firstForWriting != 0) {
        error = std::string("option '--") + longName(firstForWriting) + "' has no effect with '--list'";
        return false;
    }
    // BMP files have no transparency to give.
    if (alphaGiven && options.type == OutputType::BMP) {
        error = "option '--alpha' needs '--type=png' or '--type=tim'";
        return false;
    }
    if (options.files.empty()) {
        error = "no FILE given";
        return false;
    }
    return true;
}

} // namespace

bool ParseConvertOptions(int argc, char** argv, ConvertOptions& options, std::string& error)
{
    opterr = 0;
    optind = 0; // 0 also resets glibc's state between calls
    bool alphaGiven = false;
    // The first option given that only matters when files are written.
    int firstForWriting = 0;
    // With --into: the first about the file written, and -t or -c.
    int firstForPutBack = 0;
    bool typeOrClutGiven = false;
    int firstTimOption = 0;
    bool paletteGiven = false;
    int c;
    while ((c = getopt_long(argc, argv, kShortOptions, kLongOptions, nullptr)) != -1) {
        if (firstForWriting == 0 && std::string("otacfj").find(static_cast<char>(c)) != std::string::npos)
            firstForWriting = c;
        if (c == OPTION_INTO) {
            options.into = optarg;
            continue;
        }
        if (firstForPutBack == 0 && (c == 'o' || c == 'f' || c == 'j'))
            firstForPutBack = c;
        typeOrClutGiven = typeOrClutGiven || c == 't' || c == 'c';
        if (isTimOption(c)) {
            firstForWriting = firstForWriting == 0 ? c : firstForWriting;
            firstTimOption = firstTimOption == 0 ? c : firstTimOption;
            if (!setTimOption(c, optarg, options.timMake, error))
                return false;
            continue;
        }
        paletteGiven = paletteGiven || c == 'c';
        if (setFlag(c, options))
            continue;
        if (!takesValue(c)) {
            error = c == ':' ? missingArgument(argv) : refusedOption(argv);
            return false;
        }
        if (!setValue(c, optarg, options, error))
            return false;
        alphaGiven = alphaGiven || c == 'a';
    }
    for (int i = optind; i < argc; ++i)
        options.files.push_back(argv[i]);
    options.timMake.alpha = options.alpha;
    options.timMake.alphaGiven = alphaGiven;
    if (options.help || options.version)
        return true;
    options.alphaGiven = alphaGiven;
    if (options.into != nullptr) {
        if (firstTimOption != 0) {
            error = std::string("option '--") + longName(firstTimOption) + "' has no effect with '--into'";
            return false;
        }
        return checkInto(options, firstForPutBack, typeOrClutGiven, error);
    }
    return checkCombination(options, firstForWriting, alphaGiven, error)
        && checkTimCombination(options, firstTimOption, paletteGiven, error);
}

// The --help text, one string.
constexpr const char kUsageText[] =
    "Usage: kuvro-convert [OPTION]... FILE...\n"
    "Convert PlayStation TIM images into Windows BMP or PNG files, and PNG or BMP\n"
    "pictures into TIM images.\n"
    "\n"
    "Each FILE becomes a file of the same name with the extension of the output\n"
    "type (\".bmp\", \".png\" or \".tim\"), beside it or inside DIR. Existing files\n"
    "are kept unless --force is given.\n"
    "\n"
    "  -t, --type=TYPE   output type: bmp (the default), png, or tim: each FILE\n"
    "                      is then a PNG or BMP picture made into NAME.tim\n"
    "  -a, --alpha=MODE  PNG transparency: none (the default: all opaque), black\n"
    "                      (the colour word 0x0000 is transparent, as on the\n"
    "                      console) or stp (as black, and colours with the STP\n"
    "                      bit set are half transparent)\n"
    "  -c, --clut=N|all  palette N of a 4-bit or 8-bit TIM (default 0), or all:\n"
    "                      one file per palette, NAME_pN.EXT\n"
    "      --scan        each FILE is a container (archive, raw CD image):\n"
    "                      convert every TIM in it to NAME@OFFSET.EXT, OFFSET in\n"
    "                      8 hexadecimal digits\n"
    "      --list        write nothing: list each FILE, or each TIM found with\n"
    "                      --scan, as tab-separated lines with a header (name,\n"
    "                      offset, kind, size, palettes, bytes); goes with\n"
    "                      --scan and --quiet only, as the other options are\n"
    "                      about the files written\n"
    "      --into=CONTAINER  put each FILE, a picture named as --scan names its\n"
    "                      outputs (NAME@OFFSET[_pN].EXT; no @OFFSET: offset 0),\n"
    "                      back into the TIM at OFFSET of CONTAINER (a TIM, a game\n"
    "                      file or a raw CD image, whose sectors get their EDC and\n"
    "                      ECC rebuilt); the TIM keeps its kind, size and places.\n"
    "                      All go in at once, or none if any is refused. With -o,\n"
    "                      the changed copy goes into DIR. With --list (and -a\n"
    "                      or -q only), nothing is written: each picture's line\n"
    "                      tells what it replaces (name, offset, kind, size,\n"
    "                      palette, bytes, changed, sectors)\n"
    "\n"
    "With --type=tim (a PNG made by kuvro-convert gives back its TIM byte for\n"
    "byte; the options given override what it recorded):\n"
    "      --depth=4|8|16  bits per pixel (default: 4 or 8 for a picture with a\n"
    "                      palette of at most 16 or 256 colours, else 16)\n"
    "      --quantize    reduce a picture of too many colours for 4 or 8 bits\n"
    "      --dither      with --quantize: dither the reduced colours\n"
    "      --at=X,Y      the pixels' place in VRAM (default 0,0; X in 16-bit\n"
    "                      units)\n"
    "      --clut-at=X,Y the palette's place in VRAM (default 0,480; X a\n"
    "                      multiple of 16)\n"
    "  -a, --alpha=MODE  as for png, the other way: none (alpha ignored),\n"
    "                      black (alpha 0 is 0x0000, opaque black 0x8000) or stp\n"
    "                      (as black, and partial alpha sets the STP bit)\n"
    "\n"
    "  -o, --output=DIR  write the files into the folder DIR\n"
    "  -f, --force       replace files that exist already\n"
    "  -j, --jobs=N      convert with N workers (default: one per core)\n"
    "  -q, --quiet       show no progress\n"
    "  -h, --help        show this help and exit\n"
    "  -V, --version     show the version and exit\n"
    "  --                end of options: every later argument is a FILE\n"
    "\n"
    "Each FILE that is not converted gets one line on standard error.\n"
    "Exit status: 0 when every FILE was converted, 1 when any was not,\n"
    "2 for a usage error.\n";

const char* ConvertUsageText()
{
    return kUsageText;
}
