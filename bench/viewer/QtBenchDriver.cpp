// The viewer benchmarks' driver on Qt's offscreen platform: paints noted
// by an event filter, children run through popen, peak memory from
// getrusage.

#include "BenchDriver.h"

#include <cstdio>

#include <sys/resource.h>
#include <unistd.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QScrollArea>

#include "BenchSummary.h"
#include "KuvroMain.h"
#include "QtAccess.h"

namespace {

// With an empty window at 200 ms, a first picture at 260 ms still meets the goal.
constexpr double kStartGoal = 1.3;  // the first picture costs at most 30% more than an empty window

// Notes the first paint of one widget.
class PaintWatch : public QObject {
public:
    // A filter on the application sees events bound for every object, and target_ singles out the
    // one widget; Qt removes the filter when the watch is destroyed.
    explicit PaintWatch(QObject* target) : target_(target) { qApp->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (object == target_ && event->type() == QEvent::Paint)
            painted = true;
        // Returning false lets the paint go on to the widget.
        return false;
    }

private:
    QObject* target_;
};

} // namespace

namespace bench {

void PrepareToolkit()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QuietOffscreenNotes();
}

void ShowAndWaitForFirstPaint(bool withPicture)
{
    // Without a picture, the scroll area's viewport is watched, since that is the widget the
    // scroll area paints.
    QObject* target = withPicture ? static_cast<QObject*>(QtWidget(Form1->Image1))
                                  : static_cast<QObject*>(QtWidget(Form1->ScrollBox1)->viewport());
    PaintWatch watch(target);
    Form1->Show();
    // WaitForMoreEvents blocks between events instead of spinning, and the loop ends only after a
    // paint has reached the target.
    while (!watch.painted)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void SettleAfterMove()
{
    QApplication::processEvents();
}

long PeakMemoryKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux, ru_maxrss is already in KiB.
    return usage.ru_maxrss;
}

void ExitNow()
{
    // _exit does not flush stdio, so a caller flushes stdout before calling this.
    _exit(0);
}

std::string SelfPath()
{
    char self[4096] = {};
    // readlink writes no terminator; the zeroed buffer and the size less one leave one in place.
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
        return "";
    return self;
}

std::FILE* OpenChild(const std::string& self, const std::string& args)
{
    return popen((QuoteArgument(self) + " " + args).c_str(), "r");
}

void CloseChild(std::FILE* child)
{
    pclose(child);
}

std::string QuoteArgument(const std::string& argument)
{
    return "'" + argument + "'";
}

void ReportStart(double pictureMs, double emptyMs, double peakRatio)
{
    std::printf("ratio picture / empty:  time %.2fx   peak memory %.2fx\n", pictureMs / emptyMs, peakRatio);
    // The ratio counts as met when it is at most kStartGoal.
    ReportGoal("start to first picture / empty window", pictureMs / emptyMs, "x", kStartGoal);
}

} // namespace bench
