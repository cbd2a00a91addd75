// The status line of the main window: position, count and base name, read
// back from the label window. The same cases for every backend; where a
// system takes only '/' as a separator, a name keeps its '\' and ':'.

#include <cstring>
#include <string>

#include "PathHelpers.h"
#include "CaseName.h"
#include "ViewerTest.h"

namespace {

struct StatusCase {
    const char* name;
    const char* path;
    int32_t index;
    int32_t count;
    const char* expected;
    const char* expectedPosix = nullptr; // where only '/' separates folders, if that differs
};

class StatusLine : public ViewerTest, public testing::WithParamInterface<StatusCase> {};

} // namespace

TEST_P(StatusLine, FormatsPositionCountAndBaseName)
{
    const StatusCase& c = GetParam();
    start();
    form->FileList->RemoveAll();
    for (int32_t i = 0; i < c.count; ++i) {
        const char* name = i == c.index ? c.path : "x";
        form->FileList->Add(name, static_cast<uint32_t>(std::strlen(name)) + 1);
    }
    form->FileCount = c.count;
    form->CurrentIndex = c.index;
    form->UpdateStatus(c.index);
    const char* expected = c.expectedPosix != nullptr && !IsPathSeparator('\\') ? c.expectedPosix : c.expected;
    EXPECT_EQ(status(), expected);
    EXPECT_STREQ(form->StatusText, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StatusLine,
    testing::Values(StatusCase{"WindowsFolders", "D:\\TIM\\TITLE.TIM", 0, 3, "(   1/   3) TITLE.TIM",
                               "(   1/   3) D:\\TIM\\TITLE.TIM"},
                    StatusCase{"DriveOnly", "A:TEST.TIM", 0, 1, "(   1/   1) TEST.TIM", "(   1/   1) A:TEST.TIM"},
                    StatusCase{"ColonInName", "/pics/x:y.tim", 0, 1, "(   1/   1) y.tim", "(   1/   1) x:y.tim"},
                    StatusCase{"SlashFolders", "C:/pics/face.tim", 0, 1, "(   1/   1) face.tim"},
                    StatusCase{"NoFolder", "plain.tim", 1, 2, "(   2/   2) plain.tim"},
                    StatusCase{"UnixFolders", "/home/user/pics/face.tim", 0, 1, "(   1/   1) face.tim"},
                    StatusCase{"FourDigits", "a.tim", 9998, 9999, "(9999/9999) a.tim"},
                    StatusCase{"FiveDigitsWiden", "b.tim", 9999, 10000, "(10000/10000) b.tim"}),
    CaseName());
