// One move between two 1024 x 512 pictures in the real Win32 main window
// (read, convert, stream, bitmap load, paint) against the decoder alone
// converting the same two files in turn, for each picture kind. Times are
// medians of the wall clock.
//
//   viewer_win32_move_bench [rounds]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchPictures.h"
#include "CommandTail.h"
#include "Kuvro.h"
#include "KuvroMain.h"
#include "VerDialog.h"
#include "Win32Access.h"

namespace {

using Clock = std::chrono::steady_clock;

template <class Work>
double medianMs(int rounds, Work work)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        const Clock::time_point start = Clock::now();
        work(i);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The decoder reading and converting the same two files in turn, as the
// moves do.
double decodeMs(const TempDir& dir, PictureKind kind, int rounds)
{
    const std::string paths[] = {writeLargeTim(dir, kind, 1), writeLargeTim(dir, kind, 2)};
    CKuvro decoder;
    if (decoder.Open(paths[0].c_str()) != 0)
        std::fprintf(stderr, "%s: the picture cannot be decoded\n", kindName(kind));
    return medianMs(rounds, [&](int i) { decoder.Open(paths[(i + 1) % 2].c_str()); });
}

// Each move is a click of the next or previous button, then the paint of
// the picture it brought.
double moveMs(const TempDir& dir, PictureKind kind, int rounds)
{
    std::string first = writeLargeTim(dir, kind, 1);
    std::string second = writeLargeTim(dir, kind, 2);
    char* names[] = {first.data(), second.data()};
    CommandTail.Count = 2;
    CommandTail.Names = names;
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Form1->Show();
    HWND picture = Win32Window(Form1->Image1);
    UpdateWindow(picture);
    if (Form1->BmpSize == 0)
        std::fprintf(stderr, "%s: the first picture is not shown\n", kindName(kind));
    const double ms = medianMs(rounds, [&](int i) {
        if (i % 2 == 0)
            Form1->ToolButton6->Click();
        else
            Form1->ToolButton5->Click();
        UpdateWindow(picture);
    });
    if (Form1->Image1->Picture->Bitmap->Width() != 1024)
        std::fprintf(stderr, "%s: the moves did not show the pictures\n", kindName(kind));
    Application->FreeForms();
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 31;
    Application->Initialize();
    TempDir dir;
    std::printf("%-8s %12s %12s %10s %8s\n", "kind", "move ms", "decode ms", "ratio", "goal");
    std::vector<std::string> rows;
    for (PictureKind kind : {PictureKind::Indexed4, PictureKind::Indexed8, PictureKind::Direct16}) {
        // The move first, so both meet the allocator in the same state.
        const double move = moveMs(dir, kind, rounds);
        const double decode = decodeMs(dir, kind, rounds);
        std::printf("%-8s %12.2f %12.2f %9.2fx %7.2fx\n", kindName(kind), move, decode, move / decode, 2.0);
        rows.push_back(std::string("row: Windows viewer: one move, ") + kindName(kind) + " / decoder alone|"
                       + std::to_string(move) + "|" + std::to_string(decode) + "|<= 2.00x");
    }
    // For the closing table of make bench: what, ours, the reference, goal.
    for (const std::string& row : rows)
        std::printf("%s\n", row.c_str());
    Application->Finish();
    return 0;
}
