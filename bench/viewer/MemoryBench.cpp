// The viewer's resident memory after paging through 20 large pictures of
// different sizes and back to a small one, against what it was after the
// small one was first shown. A picture on screen costs its memory; one that
// is gone must not keep any.
//
//   viewer_memory_bench

#include <cstdio>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QByteArray>

#include "BenchPictures.h"
#include "BenchSummary.h"
#include "CommandTail.h"
#include "KuvroMain.h"
#include "QtAccess.h"
#include "VerDialog.h"

namespace {

constexpr int kLargePictures = 20;
constexpr double kGoalMiB = 20;  // at most this much more than before the walk

double residentMiB()
{
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// Shows what the last command put on screen.
void paint()
{
    QtWidget(Form1->Image1)->repaint();
    QApplication::processEvents();
}

} // namespace

int main()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QuietOffscreenNotes();

    // The small picture first, then large ones of every kind, each a little
    // larger than the one before (1.5 to 5 million pixels).
    TempDir dir;
    std::vector<std::string> names;
    names.push_back(dir / "small.tim");
    writeFile(names.back(), timOfSize(PictureKind::Direct16, 64, 48, 1));
    for (int i = 0; i < kLargePictures; ++i) {
        const auto kind = static_cast<PictureKind>(i % 3);
        const auto width = static_cast<int16_t>(1536 + 64 * i);
        const auto height = static_cast<int16_t>(1024 + 48 * i);
        names.push_back(dir / ("large-" + std::to_string(i) + ".tim"));
        writeFile(names.back(), timOfSize(kind, width, height, static_cast<uint8_t>(i)));
    }
    std::vector<char*> pointers;
    for (std::string& name : names)
        pointers.push_back(name.data());
    CommandTail.Count = static_cast<int>(pointers.size());
    CommandTail.Names = pointers.data();

    Application->Initialize();
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Form1->Show();
    paint();
    const double baseline = residentMiB();
    for (int i = 0; i < kLargePictures; ++i) {
        Form1->ToolButton6->Click();
        paint();
    }
    const bool walked = Form1->CurrentIndex == kLargePictures && Form1->Image1->Picture->Bitmap->Width() > 1000;
    const double afterLarge = residentMiB();
    Form1->N3->Click();  // back to the first, small picture
    paint();
    const double after = residentMiB();
    const bool back = Form1->CurrentIndex == 0 && Form1->Image1->Picture->Bitmap->Width() == 64;

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("resident after the small picture:         %8.1f MiB\n", baseline);
    std::printf("resident on the last of %d large pictures: %8.1f MiB\n", kLargePictures, afterLarge);
    std::printf("resident back on the small picture:       %8.1f MiB\n", after);
    std::printf("peak resident:                            %8.1f MiB\n", usage.ru_maxrss / 1024.0);
    Application->Finish();
    if (!walked || !back) {
        std::fprintf(stderr, "the walk did not show the pictures\n");
        return 1;
    }
    ReportGoal("memory after the 20-picture walk - baseline", after - baseline, "MiB", kGoalMiB);
    return 0;
}
