// One move between two 1024 x 512 pictures in the real Win32 main window
// (read, convert, stream, bitmap load, paint) against the decoder alone
// converting the same two files in turn, for each picture kind. Times are
// medians of the wall clock. A second table says where a move's time goes:
// the same moves once more, step by step as the viewer takes them.
//
//   viewer_win32_move_bench [rounds]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchPictures.h"
#include "ViewerMoves.h"
#include "Win32Access.h"

#include "DibBitmap.h"  // after the system's headers, which Win32Access.h brings

namespace {

using Clock = std::chrono::steady_clock;

double elapsedMs(Clock::time_point start, Clock::time_point end)
{
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

template <class Work>
double medianMs(int rounds, Work work)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        const Clock::time_point start = Clock::now();
        work(i);
        times.push_back(elapsedMs(start, Clock::now()));
    }
    return median(times);
}

// The steps of one move (medians, ms): the decoder reading and converting
// the file, the window's bitmap loading the BMP file image, the status line,
// the paint of the picture; and within the paint, drawing the visible
// pixels alone (SetDIBitsToDevice into the window's device context).
struct MoveSteps {
    double decode = 0;
    double load = 0;
    double status = 0;
    double paint = 0;
    double draw = 0;
};

// The moves again, each step timed on its own in the order OpenEntry takes
// them; then the picture drawn alone as often.
MoveSteps moveStepsMs(char* const names[2], int rounds)
{
    HWND picture = Win32Window(Form1->Image1);
    std::vector<double> decode, load, status, paint, draw;
    for (int i = 0; i < rounds; ++i) {
        const int index = (i + 1) % 2;
        Form1->CurrentIndex = index;
        const Clock::time_point start = Clock::now();
        Form1->Decoder->Open(names[index]);
        const Clock::time_point decoded = Clock::now();
        Form1->ShowBitmap();
        const Clock::time_point loaded = Clock::now();
        Form1->UpdateStatus(index);
        const Clock::time_point statused = Clock::now();
        UpdateWindow(picture);
        const Clock::time_point painted = Clock::now();
        decode.push_back(elapsedMs(start, decoded));
        load.push_back(elapsedMs(decoded, loaded));
        status.push_back(elapsedMs(loaded, statused));
        paint.push_back(elapsedMs(statused, painted));
    }
    const auto& bitmap = static_cast<const DibBitmap&>(Form1->Image1->Picture->Bitmap->Native());
    HDC dc = GetDC(picture);
    for (int i = 0; i < rounds; ++i) {
        const Clock::time_point start = Clock::now();
        bitmap.Draw(dc, 0, 0);
        draw.push_back(elapsedMs(start, Clock::now()));
    }
    ReleaseDC(picture, dc);
    return {median(decode), median(load), median(status), median(paint), median(draw)};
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
// the picture it brought: the move every toolkit times (ViewerMoves.h).
double moveMs(const TempDir& dir, PictureKind kind, int rounds, MoveSteps& steps)
{
    std::string first = writeLargeTim(dir, kind, 1);
    std::string second = writeLargeTim(dir, kind, 2);
    char* names[] = {first.data(), second.data()};
    if (!bench::StartOnTwoPictures(names))
        std::fprintf(stderr, "%s: the first picture is not shown\n", kindName(kind));
    const double ms = medianMs(rounds, [](int i) { bench::MoveOnce(i); });
    if (!bench::ShowsTheRightPicture(rounds))
        std::fprintf(stderr, "%s: the moves did not show the pictures\n", kindName(kind));
    steps = moveStepsMs(names, rounds);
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
    std::vector<std::pair<PictureKind, MoveSteps>> steps;
    for (PictureKind kind : {PictureKind::Indexed4, PictureKind::Indexed8, PictureKind::Direct16}) {
        // The move first, so both meet the allocator in the same state.
        steps.emplace_back(kind, MoveSteps{});
        const double move = moveMs(dir, kind, rounds, steps.back().second);
        const double decode = decodeMs(dir, kind, rounds);
        std::printf("%-8s %12.2f %12.2f %9.2fx %7.2fx\n", kindName(kind), move, decode, move / decode, 2.0);
        rows.push_back(std::string("row: Windows viewer: one move, ") + kindName(kind) + " / decoder alone|"
                       + std::to_string(move) + "|" + std::to_string(decode) + "|<= 2.00x");
    }
    std::printf("\nwhere a move's time goes (ms):\n%-8s %8s %8s %8s %8s %14s\n", "kind", "decode", "load", "status",
                "paint", "of it: draw");
    for (const auto& [kind, step] : steps)
        std::printf("%-8s %8.3f %8.3f %8.3f %8.3f %14.3f\n", kindName(kind), step.decode, step.load, step.status,
                    step.paint, step.draw);
    // For the closing table of make bench: what, ours, the reference, goal.
    for (const std::string& row : rows)
        std::printf("%s\n", row.c_str());
    Application->Finish();
    return 0;
}
