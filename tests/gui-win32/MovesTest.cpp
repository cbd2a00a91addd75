// Ending the program from the frame's close box and from the message
// loop.

#include "ViewerFixture.h"

TEST_F(ViewerTest, FrameCloseBoxEndsTheProgramLikeExit)
{
    start();
    SendMessageW(Win32Window(form), WM_SYSCOMMAND, SC_CLOSE, 0);
    driver::PumpMessages();
    EXPECT_FALSE(IsWindowVisible(Win32Window(form)));
}

TEST_F(ViewerTest, MessageLoopEndsWhenExitIsChosen)
{
    start({writeValid("a.tim")});
    PostMessageW(Win32Window(form), WM_COMMAND, MAKEWPARAM(Win32Command(form->X1), 0), 0);
    Application->Run();  // returns once the main window has closed, with the forms freed
    EXPECT_EQ(Application->MainForm, nullptr);
    Application->Initialize();
}
