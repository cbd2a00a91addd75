// Start of the viewer up to its first picture painted (a 1024 x 512 TIM on
// the command line) against the start of the same window empty, each in a
// fresh process, with the peak memory of both.
//
//   viewer_start_bench [rounds]
//
// Each round runs this program twice as a child ("--child empty" and
// "--child picture FILE"); a child times itself from main to the first paint
// of the picture (or of the empty picture area) and reports its peak
// resident memory.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QScrollArea>

#include "BenchPictures.h"
#include "BenchSummary.h"
#include "CommandTail.h"
#include "KuvroMain.h"
#include "QtAccess.h"
#include "VerDialog.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kStartGoal = 1.3;  // the first picture costs at most 30% more than an empty window

// Notes the first paint of one widget.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QObject* target) : target_(target) { qApp->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (object == target_ && event->type() == QEvent::Paint)
            painted = true;
        return false;
    }

private:
    QObject* target_;
};

int runChild(const Clock::time_point start, int argc, char** argv)
{
    const bool withPicture = std::strcmp(argv[2], "picture") == 0 && argc > 3;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QuietOffscreenNotes();
    CommandTail.Count = withPicture ? 1 : 0;
    CommandTail.Names = argv + 3;
    Application->Initialize();
    Application->Title = "Kuvro for Windows95";
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    QObject* target = withPicture ? static_cast<QObject*>(QtWidget(Form1->Image1))
                                  : static_cast<QObject*>(QtWidget(Form1->ScrollBox1)->viewport());
    PaintWatch watch(target);
    Form1->Show();
    while (!watch.painted)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.3f %ld\n", ms, usage.ru_maxrss);
    std::fflush(stdout);
    _exit(0);  // the measurement is done; skip the teardown
}

struct Sample {
    double ms;
    long peakKiB;
};

Sample runOnce(const std::string& self, const std::string& args)
{
    const std::string command = "'" + self + "' --child " + args;
    FILE* pipe = popen(command.c_str(), "r");
    Sample sample{0, 0};
    if (pipe == nullptr || std::fscanf(pipe, "%lf %ld", &sample.ms, &sample.peakKiB) != 2)
        std::fprintf(stderr, "child failed: %s\n", command.c_str());
    if (pipe != nullptr)
        pclose(pipe);
    return sample;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const Clock::time_point start = Clock::now();
    if (argc > 2 && std::strcmp(argv[1], "--child") == 0)
        return runChild(start, argc, argv);

    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    TempDir dir;
    const std::string picture = writeLargeTim(dir, PictureKind::Direct16, 1);
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
        return 1;

    std::vector<double> emptyMs, pictureMs;
    long emptyPeak = 0, picturePeak = 0;
    for (int i = 0; i < rounds; ++i) {
        const Sample e = runOnce(self, "empty");
        const Sample p = runOnce(self, "picture '" + picture + "'");
        emptyMs.push_back(e.ms);
        pictureMs.push_back(p.ms);
        emptyPeak = std::max(emptyPeak, e.peakKiB);
        picturePeak = std::max(picturePeak, p.peakKiB);
    }
    const double e = median(emptyMs), p = median(pictureMs);
    std::printf("rounds: %d (median of each)\n", rounds);
    std::printf("empty window start:            %8.1f ms   peak %7.1f MiB\n", e, emptyPeak / 1024.0);
    std::printf("start to 1024x512 picture:     %8.1f ms   peak %7.1f MiB\n", p, picturePeak / 1024.0);
    std::printf("ratio picture / empty:  time %.2fx   peak memory %.2fx\n", p / e,
                static_cast<double>(picturePeak) / static_cast<double>(emptyPeak));
    ReportGoal("start to first picture / empty window", p / e, "x", kStartGoal);
    return 0;
}
