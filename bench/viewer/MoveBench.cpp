// One move between two 1024 x 512 pictures in the real main window (read,
// convert, stream, bitmap load, paint) against the decoder alone converting
// the same file.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QWidget>

#include "BenchPictures.h"
#include "CommandTail.h"
#include "Kuvro.h"
#include "KuvroMain.h"
#include "QtAccess.h"
#include "VerDialog.h"

namespace {

void BM_Decode(benchmark::State& state)
{
    const auto kind = static_cast<PictureKind>(state.range(0));
    TempDir dir;
    const std::string path = writeLargeTim(dir, kind, 1);
    CKuvro decoder;
    if (decoder.Open(path.c_str()) != 0)
        state.SkipWithError("the picture cannot be decoded");
    for (auto _ : state)
        benchmark::DoNotOptimize(decoder.Open(path.c_str()));
    state.SetLabel(kindName(kind));
}

void BM_Move(benchmark::State& state)
{
    const auto kind = static_cast<PictureKind>(state.range(0));
    TempDir dir;
    std::string first = writeLargeTim(dir, kind, 1);
    std::string second = writeLargeTim(dir, kind, 2);
    char* names[] = {first.data(), second.data()};
    CommandTail.Count = 2;
    CommandTail.Names = names;
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Form1->Show();
    QApplication::processEvents();
    QWidget* picture = QtWidget(Form1->Image1);
    if (Form1->BmpSize == 0)
        state.SkipWithError("the first picture is not shown");
    bool forward = true;
    for (auto _ : state) {
        if (forward)
            Form1->ToolButton6->Click();
        else
            Form1->ToolButton5->Click();
        picture->repaint();
        forward = !forward;
    }
    if (Form1->CurrentIndex != (forward ? 0 : 1) || Form1->Image1->Picture->Bitmap->Width() != 1024)
        state.SkipWithError("the moves did not show the pictures");
    state.SetLabel(kindName(kind));
    Application->FreeForms();
}

} // namespace

// Each kind's move right before its decode, so both meet the allocator in
// the same state (the window's first large images raise malloc's mmap
// threshold for the rest of the process).
BENCHMARK(BM_Move)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Move)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Move)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode)->Arg(2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    benchmark::Initialize(&argc, argv);
    Application->Initialize();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
