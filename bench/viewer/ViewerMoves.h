#ifndef KUVRO_BENCH_VIEWER_VIEWERMOVES_H
#define KUVRO_BENCH_VIEWER_VIEWERMOVES_H

// The move every toolkit's move benchmark times: the real main window on
// two 1024 x 512 pictures, a click of the next or the previous button, and
// what the click left for the event loop handled (BenchDriver).

#include "BenchDriver.h"
#include "CommandTail.h"
#include "Kuvro.h"
#include "KuvroMain.h"
#include "VerDialog.h"

namespace bench {

// Starts the viewer on the two pictures; false when the first is not shown.
inline bool StartOnTwoPictures(char* names[2])
{
    CommandTail.Count = 2;
    CommandTail.Names = names;
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Form1->Show();
    SettleAfterMove();
    return Form1->BmpSize != 0;
}

// Move number i (from 0): forward to the second picture, then back.
inline void MoveOnce(int i)
{
    if (i % 2 == 0)
        Form1->ToolButton6->Click();
    else
        Form1->ToolButton5->Click();
    SettleAfterMove();
}

// Whether, after so many moves, the window shows the picture it should.
inline bool ShowsTheRightPicture(int moves)
{
    return Form1->CurrentIndex == moves % 2 && Form1->Image1->Picture->Bitmap->Width() == 1024;
}

} // namespace bench

#endif
