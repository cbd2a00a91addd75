// kuvro-convert when others act while it runs: another run or program
// taking the output's name between decoding and placing, and signals that
// end it part way. The paused build (PausedConvert) stops each worker
// before placing, so each moment is reached for certain, not by timing.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "CaseName.h"
#include "ConvertSupport.h"
#include "PauseFifo.h"
#include "RunTool.h"
#include "StartedTool.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using fixture::Bytes;

namespace {

const Bytes kFirst = fixture::tim16(2, 1, {0x001F, 0x03E0});
const Bytes kSecond = fixture::tim16(1, 2, {0x7C00, 0x7FFF});
const Bytes kOther = {'o', 't', 'h', 'e', 'r'};

ToolSetup pausedAt(const PauseFifo& pause)
{
    ToolSetup setup;
    setup.environment.push_back(pause.variable());
    return setup;
}

// Two runs, two spellings of one BMP: x.tim and DIR/x.TIM both become
// x.bmp. Both decode, both stand before placing; without --force exactly
// one places its BMP and the other says the file exists.
TEST(ConvertRace, TwoRunsTwoSpellingsOneWinner)
{
    for (int round = 0; round < 5; ++round) {
        TempDir dir;
        writeFile(dir / "x.tim", kFirst);
        writeFile(dir / "x.TIM", kSecond);
        const std::string spellings[2] = {"x.tim", dir / "x.TIM"};
        const std::string outputs[2] = {"x.bmp", dir / "x.bmp"};
        PauseFifo pauses[2];
        StartedTool first(KUVRO_CONVERT_PAUSED, {"-j", "2", spellings[0]}, dir.path(), pausedAt(pauses[0]));
        StartedTool second(KUVRO_CONVERT_PAUSED, {"-j", "2", spellings[1]}, dir.path(), pausedAt(pauses[1]));
        ASSERT_TRUE(pauses[0].reached(first.pid()));
        ASSERT_TRUE(pauses[1].reached(second.pid()));
        pauses[0].release();
        pauses[1].release();
        const ToolRun runs[2] = {first.wait(), second.wait()};

        ASSERT_NE(runs[0].status, runs[1].status) << "round " << round << ": one winner\n" << runs[0].err << runs[1].err;
        const int winner = runs[0].status == 0 ? 0 : 1;
        const int loser = 1 - winner;
        EXPECT_EQ(runs[winner].err, "");
        EXPECT_EQ(runs[loser].status, 1);
        EXPECT_EQ(runs[loser].err, "kuvro-convert: " + spellings[loser] + ": " + outputs[loser]
                                       + " exists (use --force to replace it)\n");
        EXPECT_EQ(readFile(dir / "x.bmp"), decodedBmp(dir / (winner == 0 ? "x.tim" : "x.TIM")));
        EXPECT_EQ(treeOf(dir.path()), (std::set<std::string>{"x.tim", "x.TIM", "x.bmp"}));
    }
}

// One run, two workers, the same two spellings: the second is refused
// before any work, every time.
TEST(ConvertRace, OneRunTwoSpellingsUnderTwoJobs)
{
    for (int round = 0; round < 20; ++round) {
        TempDir dir;
        writeFile(dir / "x.tim", kFirst);
        writeFile(dir / "x.TIM", kSecond);
        const ToolRun run = runConvert({"-j", "2", "x.tim", dir / "x.TIM"}, dir.path());
        ASSERT_EQ(run.status, 1) << "round " << round;
        EXPECT_EQ(run.err, "kuvro-convert: " + (dir / "x.TIM") + ": " + (dir / "x.bmp")
                               + " is the output of x.tim already\n");
        EXPECT_EQ(readFile(dir / "x.bmp"), decodedBmp(dir / "x.tim"));
    }
}

// Another program makes the output while the run decodes: kept without
// --force, replaced with it.
TEST(ConvertRace, OutputMadeWhileDecoding)
{
    for (bool force : {false, true}) {
        TempDir dir;
        writeFile(dir / "x.tim", kFirst);
        PauseFifo pause;
        std::vector<std::string> args = {"x.tim"};
        if (force)
            args.insert(args.begin(), "--force");
        StartedTool tool(KUVRO_CONVERT_PAUSED, args, dir.path(), pausedAt(pause));
        ASSERT_TRUE(pause.reached(tool.pid()));
        writeFile(dir / "x.bmp", kOther);
        pause.release();
        const ToolRun run = tool.wait();
        if (force) {
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(readFile(dir / "x.bmp"), decodedBmp(dir / "x.tim"));
        } else {
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err, "kuvro-convert: x.tim: x.bmp exists (use --force to replace it)\n");
            EXPECT_EQ(readFile(dir / "x.bmp"), kOther);
        }
        EXPECT_EQ(treeOf(dir.path()), (std::set<std::string>{"x.tim", "x.bmp"})) << "force " << force;
    }
}

// --- Signals -----------------------------------------------------------------

// The signal, and whether --force replaces old outputs.
struct SignalCase {
    std::string name;
    int signal;
    bool force;
};

// Every signal, with and without --force.
std::vector<SignalCase> signalCases()
{
    const std::pair<int, const char*> signals[] = {
        {SIGINT, "Interrupt"}, {SIGTERM, "Terminate"}, {SIGHUP, "HangUp"}, {SIGPIPE, "BrokenPipe"}};
    std::vector<SignalCase> cases;
    for (const auto& [signal, name] : signals)
        for (const bool force : {false, true})
            cases.push_back({std::string(name) + (force ? "Forced" : "New"), signal, force});
    return cases;
}

class ConvertSignal : public testing::TestWithParam<SignalCase> {};

// Three files, one worker: the signal comes when the second file is
// decoded and about to be placed. Only the first BMP is there, complete;
// old BMPs stay as they were; no other file is left.
TEST_P(ConvertSignal, OnlyCompleteOutputsRemain)
{
    const SignalCase& c = GetParam();
    const bool force = c.force;
    TempDir dir;
    const std::vector<std::string> names = {"a", "b", "c"};
    std::set<std::string> expectedTree;
    for (const std::string& name : names) {
        writeFile(dir / (name + ".tim"), fixture::tim16(64, 64, std::vector<uint16_t>(64 * 64, 0x1234)));
        expectedTree.insert(name + ".tim");
        if (force) {
            writeFile(dir / (name + ".bmp"), kOther);
            expectedTree.insert(name + ".bmp");
        }
    }
    expectedTree.insert("a.bmp");
    std::vector<std::string> args = {"-j", "1", "a.tim", "b.tim", "c.tim"};
    if (force)
        args.insert(args.begin(), "-f");

    PauseFifo pause(2);
    StartedTool tool(KUVRO_CONVERT_PAUSED, args, dir.path(), pausedAt(pause));
    ASSERT_TRUE(pause.reached(tool.pid(), 1));
    pause.release(1);
    ASSERT_TRUE(pause.reached(tool.pid(), 2));
    ::kill(tool.pid(), c.signal);
    const ToolRun run = tool.wait();

    EXPECT_EQ(run.signal, c.signal) << "status " << run.status << " " << run.err;
    EXPECT_EQ(treeOf(dir.path()), expectedTree);
    EXPECT_EQ(readFile(dir / "a.bmp"), decodedBmp(dir / "a.tim"));
    if (force) {
        EXPECT_EQ(readFile(dir / "b.bmp"), kOther);
        EXPECT_EQ(readFile(dir / "c.bmp"), kOther);
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, ConvertSignal, testing::ValuesIn(signalCases()), CaseName());

// Standard error is a pipe nobody reads: the first message ends the run
// with SIGPIPE while the other worker may be writing a large BMP.
TEST(ConvertSignal, ClosedErrorPipeLeavesOnlyCompleteOutputs)
{
    TempDir dir;
    std::vector<std::string> args = {"-j", "2", "missing.tim"};
    const Bytes big = fixture::tim16(1024, 1024, std::vector<uint16_t>(1024 * 1024, 0x2345));
    for (int i = 0; i < 6; ++i) {
        const std::string name = "big" + std::to_string(i) + ".tim";
        writeFile(dir / name, big);
        args.push_back(name);
    }
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    ::close(ends[0]);
    ToolSetup setup;
    setup.err = ends[1];
    StartedTool tool(KUVRO_CONVERT, args, dir.path(), setup);
    ::close(ends[1]);
    const ToolRun run = tool.wait();

    EXPECT_EQ(run.signal, SIGPIPE);
    const Bytes expected = decodedBmp(dir / "big0.tim");
    for (const std::string& name : treeOf(dir.path())) {
        if (fs::path(name).extension() == ".bmp")
            EXPECT_EQ(readFile(dir / name), expected) << name;
        else
            EXPECT_EQ(fs::path(name).extension(), ".tim") << name << " left behind";
    }
}

} // namespace
