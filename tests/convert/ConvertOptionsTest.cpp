// kuvro-convert end to end: the command line itself, and the progress shown
// on a terminal.

#include <gtest/gtest.h>

#include <algorithm>

#include "CaseName.h"
#include "ConvertSupport.h"
#include "RunTool.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

// Every usage error must end with exactly this line. The test compares the whole of standard
// error, so its trailing newline matters too.
const char kHint[] = "Try 'kuvro-convert --help' for more information.\n";

// One command line that must be refused before any file is touched. The name labels the case and
// args are passed as given.
struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    const char* message; // the first line, without "kuvro-convert: "
};

// The fixture is empty; TEST_P only needs a type that carries UsageCase as its parameter.
class ConvertUsage : public testing::TestWithParam<UsageCase> {};

// A refused command line exits 2, writes nothing on standard output and writes two lines on
// standard error: the message, then kHint.
TEST_P(ConvertUsage, ExitTwoWithOneLineAndHint)
{
    const UsageCase& c = GetParam();
    TempDir dir;
    // A readable 1x1 16-bit picture sits in the folder. A refusal therefore comes from the command
    // line alone, and the tree check below can prove it was not converted.
    writeFile(dir / "a.tim", fixture::tim16(1, 1, {1}));

    const ToolRun run = runConvert(c.args, dir.path());
    EXPECT_EQ(run.status, 2);
    // An exact match, so any extra line, a missing prefix or a second message fails.
    EXPECT_EQ(run.err, std::string("kuvro-convert: ") + c.message + "\n" + kHint);
    EXPECT_EQ(run.out, "");
    // The folder must still hold only the input, with no BMP and no partly written file.
    EXPECT_EQ(treeOf(dir.path()), std::set<std::string>{"a.tim"}) << "nothing converted";
}

// Only the first problem is reported. ListWithSeveralNamesTheFirst shows that -q is accepted with
// --list, while -f is the first refused name in command line order. AlphaBeforeTypeBmp shows that
// --alpha is checked against the last -t given, not the one in force when -a appeared. JobsTooMany
// echoes an overflowing number as it was typed. UnknownInBundle shows that letters in a bundle are
// checked one by one. OnlyDoubleDash shows that "--" alone names no FILE.
const UsageCase kUsageCases[] = {
    {"NoArguments", {}, "no FILE given"},
    {"OnlyOptions", {"-f", "-q", "-o", "."}, "no FILE given"},
    {"OnlyDoubleDash", {"--"}, "no FILE given"},
    {"UnknownShort", {"-x", "a.tim"}, "unknown option '-x'"},
    {"UnknownInBundle", {"-fz", "a.tim"}, "unknown option '-z'"},
    {"UnknownLong", {"--bogus", "a.tim"}, "unknown option '--bogus'"},
    {"UnknownLongWithValue", {"--bogus=1", "a.tim"}, "unknown option '--bogus'"},
    {"FlagWithValue", {"--force=yes", "a.tim"}, "option '--force' takes no argument"},
    {"UnknownAfterFlagWithValue", {"--quiet", "-zq", "a.tim"}, "unknown option '-z'"},
    {"OutputWithoutFolder", {"a.tim", "-o"}, "option '-o' needs an argument"},
    {"LongOutputWithoutFolder", {"a.tim", "--output"}, "option '--output' needs an argument"},
    {"EmptyOutputFolder", {"--output=", "a.tim"}, "the output folder name is empty"},
    {"JobsWithoutNumber", {"a.tim", "-j"}, "option '-j' needs an argument"},
    {"JobsZero", {"-j", "0", "a.tim"}, "invalid number of jobs '0' (1 to 1024)"},
    {"JobsNegative", {"--jobs=-2", "a.tim"}, "invalid number of jobs '-2' (1 to 1024)"},
    {"JobsNotANumber", {"--jobs", "many", "a.tim"}, "invalid number of jobs 'many' (1 to 1024)"},
    {"JobsTrailingText", {"-j4x", "a.tim"}, "invalid number of jobs '4x' (1 to 1024)"},
    {"JobsTooMany", {"-j", "99999999999999999999", "a.tim"},
     "invalid number of jobs '99999999999999999999' (1 to 1024)"},
    {"TypeUnknown", {"-t", "gif", "a.tim"}, "invalid output type 'gif' (bmp, png or tim)"},
    {"TypeUpperCase", {"--type=PNG", "a.tim"}, "invalid output type 'PNG' (bmp, png or tim)"},
    {"TypeWithoutValue", {"a.tim", "--type"}, "option '--type' needs an argument"},
    {"AlphaUnknown", {"-t", "png", "-a", "white", "a.tim"}, "invalid alpha mode 'white' (none, black or stp)"},
    {"AlphaWithBmp", {"-a", "black", "a.tim"}, "option '--alpha' needs '--type=png' or '--type=tim'"},
    {"AlphaWithExplicitBmp", {"--type=bmp", "--alpha=none", "a.tim"}, "option '--alpha' needs '--type=png' or '--type=tim'"},
    {"AlphaBeforeTypeBmp", {"-t", "png", "-a", "stp", "-t", "bmp", "a.tim"}, "option '--alpha' needs '--type=png' or '--type=tim'"},
    {"ClutNegative", {"-c", "-1", "a.tim"}, "invalid palette '-1' (a number from 0, or all)"},
    {"ClutWord", {"--clut=every", "a.tim"}, "invalid palette 'every' (a number from 0, or all)"},
    {"ClutTooLarge", {"--clut=65536", "a.tim"}, "invalid palette '65536' (a number from 0, or all)"},
    {"ClutTrailingText", {"-c", "1x", "a.tim"}, "invalid palette '1x' (a number from 0, or all)"},
    {"ScanWithValue", {"--scan=yes", "a.tim"}, "option '--scan' takes no argument"},
    {"ListWithValue", {"--list=1", "a.tim"}, "option '--list' takes no argument"},
    {"ListWithoutFile", {"--list", "--scan"}, "no FILE given"},
    // --list writes nothing: the options about the files written are refused.
    {"ListWithOutput", {"--list", "-o", "out", "a.tim"}, "option '--output' has no effect with '--list'"},
    {"ListWithType", {"--scan", "--list", "--type=png", "a.tim"}, "option '--type' has no effect with '--list'"},
    {"ListWithAlpha", {"-a", "stp", "--list", "a.tim"}, "option '--alpha' has no effect with '--list'"},
    {"ListWithClut", {"--list", "-c", "all", "a.tim"}, "option '--clut' has no effect with '--list'"},
    {"ListWithForce", {"a.tim", "--list", "-f"}, "option '--force' has no effect with '--list'"},
    {"ListWithJobs", {"--list", "-j2", "a.tim"}, "option '--jobs' has no effect with '--list'"},
    {"ListWithSeveralNamesTheFirst", {"-qfj2", "--list", "-o", ".", "a.tim"},
     "option '--force' has no effect with '--list'"},
    // -t tim and its options.
    {"DepthUnknown", {"-t", "tim", "--depth=24", "a.png"}, "invalid depth '24' (4, 8 or 16)"},
    {"DepthWithoutTim", {"--depth", "8", "a.png"}, "option '--depth' needs '--type=tim'"},
    {"QuantizeWithPng", {"-t", "png", "--quantize", "a.tim"}, "option '--quantize' needs '--type=tim'"},
    {"AtWithoutTim", {"--at=0,0", "a.png"}, "option '--at' needs '--type=tim'"},
    {"DitherWithoutQuantize", {"-t", "tim", "--dither", "a.png"}, "option '--dither' needs '--quantize'"},
    {"AtOneNumber", {"-t", "tim", "--at=5", "a.png"}, "invalid VRAM place '5' for '--at' (X,Y)"},
    {"AtNegative", {"-t", "tim", "--at=-1,0", "a.png"}, "invalid VRAM place '-1,0' for '--at' (X,Y)"},
    {"AtTrailing", {"-t", "tim", "--at=1,2,3", "a.png"}, "invalid VRAM place '1,2,3' for '--at' (X,Y)"},
    {"ClutAtTooLarge", {"-t", "tim", "--clut-at", "0,65536", "a.png"},
     "invalid VRAM place '0,65536' for '--clut-at' (X,Y)"},
    {"TimWithScan", {"-t", "tim", "--scan", "a.bin"}, "option '--scan' has no effect with '--type=tim'"},
    {"TimWithClut", {"-t", "tim", "-c", "1", "a.png"}, "option '--clut' has no effect with '--type=tim'"},
    {"ListWithDepth", {"--list", "--depth=4", "a.tim"}, "option '--depth' has no effect with '--list'"},
};

// Each case becomes its own test under the Errors prefix; CaseName is the name generator.
INSTANTIATE_TEST_SUITE_P(Errors, ConvertUsage, testing::ValuesIn(kUsageCases), CaseName());

// --help and --version answer on standard output, convert nothing and exit 0,
// whatever else the command line holds.
struct InfoCase {
    const char* name;
    std::vector<std::string> args;
    // Selects the check: true expects the usage text, false the version line.
    bool help;
};

// The fixture is empty; it only binds InfoCase as the parameter.
class ConvertInfo : public testing::TestWithParam<InfoCase> {};

TEST_P(ConvertInfo, PrintsAndExitsZero)
{
    const InfoCase& c = GetParam();
    TempDir dir;
    // a.tim lets the "WithFiles" cases show that a named file is still not converted.
    writeFile(dir / "a.tim", fixture::tim16(1, 1, {1}));

    const ToolRun run = runConvert(c.args, dir.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    if (c.help) {
        // rfind with position 0 only matches at the start, so this checks that the help text
        // begins with the usage line.
        EXPECT_EQ(run.out.rfind("Usage: kuvro-convert [OPTION]... FILE...\n", 0), 0u) << run.out;
        // Each option spelling must appear somewhere in the help; their order and wording around
        // them are not checked.
        for (const char* option : {"-o, --output=DIR", "-f, --force", "-j, --jobs=N", "-q, --quiet",
                                   "-h, --help", "-V, --version", "-t, --type=TYPE", "-a, --alpha=MODE",
                                   "-c, --clut=N|all", "--scan", "--list", "--depth=4|8|16", "--quantize",
                                   "--dither", "--at=X,Y", "--clut-at=X,Y"})
            EXPECT_NE(run.out.find(option), std::string::npos) << option;
    } else {
        // KUVRO_VERSION is a string literal joined to the others at compile time, so the whole
        // output must be exactly one line.
        EXPECT_EQ(run.out, "kuvro-convert " KUVRO_VERSION "\n");
    }
    // Even with a FILE on the command line, nothing is written.
    EXPECT_EQ(treeOf(dir.path()), std::set<std::string>{"a.tim"});
}

// HelpWithListAndOutput pairs --list with -o, which alone is a usage error (see ListWithOutput).
// It shows that --help wins over that check.
const InfoCase kInfoCases[] = {
    {"HelpShort", {"-h"}, true},
    {"HelpLong", {"--help"}, true},
    {"HelpWithFiles", {"a.tim", "--help"}, true},
    {"VersionShort", {"-V"}, false},
    {"VersionLong", {"--version"}, false},
    {"VersionWithFiles", {"--version", "a.tim"}, false},
    {"HelpWithListAndOutput", {"--list", "-o", "out", "--help"}, true},
};

INSTANTIATE_TEST_SUITE_P(Options, ConvertInfo, testing::ValuesIn(kInfoCases), CaseName());

// Progress appears only on a terminal, only for several files and not with
// --quiet; it is cleared at the end and never splits a message line.
struct ProgressCase {
    // Labels the case for CaseName.
    const char* name;
    std::vector<std::string> args;
    // Whether the "[n/n] converting..." line is expected on standard error.
    bool shown;
};

// The fixture is empty; it only binds ProgressCase as the parameter.
class ConvertProgress : public testing::TestWithParam<ProgressCase> {};

TEST_P(ConvertProgress, OnTerminalOnly)
{
    const ProgressCase& c = GetParam();
    TempDir dir;
    // Three inputs, so the default cases run with more than one file, the condition for progress.
    for (const char* name : {"a.tim", "b.tim", "c.tim"})
        writeFile(dir / name, fixture::tim16(1, 1, {1}));

    // The final true asks runTool to give the tool a terminal. When one cannot be had, notRun
    // holds the reason and the case is skipped rather than failed.
    const ToolRun run = runTool(KUVRO_CONVERT, c.args, dir.path(), true);
    if (!run.notRun.empty())
        GTEST_SKIP() << run.notRun;
    const std::string message = "kuvro-convert: missing.tim: cannot be read";
    // Cases that name missing.tim expect exit 1 and one read error; the others expect exit 0.
    const bool withMissing = std::find(c.args.begin(), c.args.end(), "missing.tim") != c.args.end();
    EXPECT_EQ(run.status, withMissing ? 1 : 0);
    if (!c.shown) {
        // The terminal turns "\n" into "\r\n".
        EXPECT_EQ(run.err, withMissing ? message + "\r\n" : "");
        return;
    }
    // Each shown case has exactly one option before its files, so the file count is the argument
    // count minus one. For {"-j2", "a.tim", "missing.tim", "c.tim"} this gives 3 and the line
    // "[3/3] converting...". The missing file still counts.
    const size_t total = c.args.size() - 1; // all but -j2
    const std::string last = "[" + std::to_string(total) + "/" + std::to_string(total) + "] converting...";
    EXPECT_NE(run.err.find(last), std::string::npos) << run.err;
    // A carriage return followed by the ANSI erase-to-end-of-line sequence.
    const std::string clear = "\r\033[K";
    // Guards the substr below against a standard error shorter than the clear sequence.
    ASSERT_GE(run.err.size(), clear.size());
    // The last bytes written are the clear sequence, so no progress text is left on the terminal.
    EXPECT_EQ(run.err.substr(run.err.size() - clear.size()), clear) << "cleared at the end";
    if (withMissing) {
        // The progress line is erased just before the message, so the message starts at the left
        // margin and is not mixed with the counter.
        EXPECT_NE(run.err.find(clear + message + "\r\n"), std::string::npos) << run.err;
    }
}

// The hidden cases are quiet runs and a single file; -j2 alone does not bring progress.
const ProgressCase kProgressCases[] = {
    {"SeveralFiles", {"-j2", "a.tim", "b.tim", "c.tim"}, true},
    {"WithAMessage", {"-j2", "a.tim", "missing.tim", "c.tim"}, true},
    {"Quiet", {"-q", "a.tim", "b.tim", "c.tim"}, false},
    {"QuietWithAMessage", {"--quiet", "a.tim", "missing.tim"}, false},
    {"SingleFile", {"-j2", "a.tim"}, false},
};

// Each case becomes its own test under the Terminal prefix.
INSTANTIATE_TEST_SUITE_P(Terminal, ConvertProgress, testing::ValuesIn(kProgressCases), CaseName());

} // namespace
