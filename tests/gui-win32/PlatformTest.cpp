// Behaviour of the Win32 platform layer that the windows rely on: the
// message box and the drop functions by their A names with UTF-8 text.


#include "ViewerFixture.h"

TEST_F(ViewerTest, MessageBoxShowsUtf8TextOverItsOwner)
{
    start();
    native::BoxSeen seen;
    int result = 0;
    {
        ModalAnswers answers({native::PressButton(IDNO, &seen)}, {Win32Window(form)});
        result = MessageBoxA(form->Handle, "一行目\n二行目", "題名", MB_YESNO);
    }
    EXPECT_EQ(result, IDNO);
    EXPECT_EQ(seen.text, "一行目\n二行目");
    EXPECT_EQ(seen.caption, "題名");
    EXPECT_TRUE(seen.firstIsDefault);
    EXPECT_TRUE(seen.ownerDisabled);
}

TEST(DropFunctions, NamesComeBackAsUtf8CutBetweenCharacters)
{
    const std::string japanese = "a" + [] {
        std::string s;
        for (int i = 0; i < 100; ++i)
            s += "画";
        return s;
    }();
    // The system's DragQueryFileW reads the handle back: it is in the shell's layout.
    HDROP drop = CreateDropHandle({"C:\\short.tim", japanese});
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFFu, nullptr, 0), 2u);
    char name[256];
    EXPECT_EQ(DragQueryFileA(drop, 0, name, sizeof name), 12u);
    EXPECT_STREQ(name, "C:\\short.tim");
    EXPECT_EQ(DragQueryFileA(drop, 1, nullptr, 0), japanese.size());
    // 255 bytes would end inside a character: the cut falls before it.
    EXPECT_EQ(DragQueryFileA(drop, 1, name, sizeof name), 253u);
    EXPECT_EQ(std::string(name), japanese.substr(0, 253));
    EXPECT_EQ(DragQueryFileA(drop, 2, name, sizeof name), 0u);
    const TDropHandleCounts before = DropHandleCounts();
    DragFinish(drop);
    EXPECT_EQ(DropHandleCounts().Released, before.Released + 1);
}

