// The main window: toolbar with the status line, scroll box with the
// picture, menus and the two file dialogs. One row per component, in the
// order the window is built; children follow their parent.

#include "FormLayouts.h"

namespace {

using K = TComponentKind;

// The font set on the form itself through Form1Layout below. It is the only font this layout
// names, because every component row carries kNoFont.
constexpr TFontDef kFormFont{"ＭＳ Ｐゴシック", -12, false, false};
// A font with no name, size 0 and both flags false. It fills the last column of every component
// row in the table below.
constexpr TFontDef kNoFont{nullptr, 0, false, false};

// Several OnClick names are shared: ToolButton1 and N2 both run N2Click, ToolButton2 and S1 run
// S1Click, and ToolButton4 to 7 run the same handlers as menu items N4 to N7, so renaming a
// handler means changing every row that names it. The Glyph numbers line up with the words in
// ImageList1's Extra column counted from 0: ToolButton1's 0 is open, and ToolButton5's 3 is prev.
// ToolBar1's Extra names ImageList1, the first row. The save button and the four moving buttons
// start disabled, while the menu items that share their handlers start enabled.
const TComponentDef kComponents[] = {
// Kind          Name           Parent      Text / hint / filter                         L  T   W   H  Glyph Enabled Visible OnClick             Extra
{K::ImageList,  "ImageList1",  nullptr,    nullptr,                                      0, 0, 16, 16, -1, true,  true,  nullptr,
    "open save back5 prev next forward5 notice", kNoFont},
{K::ToolBar,    "ToolBar1",    nullptr,    nullptr,                                      0, 0,  0,  0, -1, true,  true,  nullptr,             "ImageList1", kNoFont},
{K::ToolButton, "ToolButton1", "ToolBar1", "開く",                                       0, 0, 23, 22,  0, true,  true,  "N2Click",           nullptr, kNoFont},
{K::ToolButton, "ToolButton2", "ToolBar1", "保存",                                       0, 0, 23, 22,  1, false, true,  "S1Click",           nullptr, kNoFont},
{K::Separator,  "ToolButton3", "ToolBar1", nullptr,                                      0, 0,  8, 22, -1, true,  true,  nullptr,             nullptr, kNoFont},
{K::ToolButton, "ToolButton4", "ToolBar1", "５つ戻る",                                   0, 0, 23, 22,  2, false, true,  "ToolButton4Click",  nullptr, kNoFont},
{K::ToolButton, "ToolButton5", "ToolBar1", "一つ前の画像",                               0, 0, 23, 22,  3, false, true,  "ToolButton5Click",  nullptr, kNoFont},
{K::ToolButton, "ToolButton6", "ToolBar1", "次の画像",                                   0, 0, 23, 22,  4, false, true,  "ToolButton6Click",  nullptr, kNoFont},
{K::ToolButton, "ToolButton7", "ToolBar1", "５つ先へ",                                   0, 0, 23, 22,  5, false, true,  "ToolButton7Click",  nullptr, kNoFont},
{K::Separator,  "ToolButton8", "ToolBar1", nullptr,                                      0, 0,  8, 22, -1, true,  true,  nullptr,             nullptr, kNoFont},
{K::Label,      "Label1",      "ToolBar1", "",                                           0, 0,  0, 22, -1, true,  true,  nullptr,             nullptr, kNoFont},
{K::ScrollBox,  "ScrollBox1",  nullptr,    nullptr,                                      0, 0,  0,  0, -1, true,  true,  nullptr,             nullptr, kNoFont},
{K::Image,      "Image1",      "ScrollBox1", nullptr,                                    0, 0,  0,  0, -1, true,  true,  nullptr,             nullptr, kNoFont},
{K::OpenDialog, "OpenDialog1", nullptr,    "PlayStation TIM file(*.TIM)|*.tim|すべてのファイル(*.*)|*.*",
                                                                                         0, 0,  0,  0, -1, true,  true,  nullptr,             nullptr, kNoFont},
{K::SaveDialog, "SaveDialog1", nullptr,    "Bitmap file(*.bmp)|*.bmp|すべてのファイル(*.*)|*.*",
                                                                                         0, 0,  0,  0, -1, true,  true,  nullptr,             "bmp", kNoFont},
{K::MainMenu,   "MainMenu1",   nullptr,    nullptr,                                      0, 0,  0,  0, -1, true,  true,  nullptr,             nullptr, kNoFont},
{K::MenuItem,   "N1",          "MainMenu1", "ファイル(&F)",                              0, 0,  0,  0, -1, true,  true,  nullptr,             nullptr, kNoFont},
{K::MenuItem,   "N2",          "N1",       "開く(&O)",                                   0, 0,  0,  0, -1, true,  true,  "N2Click",           nullptr, kNoFont},
{K::MenuItem,   "S1",          "N1",       "保存(&S)",                                   0, 0,  0,  0, -1, true,  true,  "S1Click",           nullptr, kNoFont},
{K::MenuItem,   "X1",          "N1",       "アプリケーションの終了(&X)",                 0, 0,  0,  0, -1, true,  true,  "X1Click",           nullptr, kNoFont},
{K::MenuItem,   "Show1",       "MainMenu1", "表示(&V)",                                  0, 0,  0,  0, -1, true,  true,  nullptr,             nullptr, kNoFont},
{K::MenuItem,   "N3",          "Show1",    "一番最初の画像",                             0, 0,  0,  0, -1, true,  true,  "N3Click",           nullptr, kNoFont},
{K::MenuItem,   "N4",          "Show1",    "５つ戻る",                                   0, 0,  0,  0, -1, true,  true,  "ToolButton4Click",  nullptr, kNoFont},
{K::MenuItem,   "N5",          "Show1",    "一つ前の画像",                               0, 0,  0,  0, -1, true,  true,  "ToolButton5Click",  nullptr, kNoFont},
{K::MenuItem,   "N6",          "Show1",    "次の画像",                                   0, 0,  0,  0, -1, true,  true,  "ToolButton6Click",  nullptr, kNoFont},
{K::MenuItem,   "N7",          "Show1",    "５つ進む",                                   0, 0,  0,  0, -1, true,  true,  "ToolButton7Click",  nullptr, kNoFont},
{K::MenuItem,   "N8",          "Show1",    "最後の画像",                                 0, 0,  0,  0, -1, true,  true,  "N8Click",           nullptr, kNoFont},
{K::MenuItem,   nullptr,       "Show1",    "",                                           0, 0,  0,  0, -1, true,  false, nullptr,             nullptr, kNoFont},
{K::MenuItem,   "N9",          "Show1",    "ツールバーを表示する",                       0, 0,  0,  0, -1, true,  true,  "N9Click",           nullptr, kNoFont},
{K::MenuItem,   "N10",         "Show1",    "ツールバーを消す",                           0, 0,  0,  0, -1, true,  true,  "N10Click",          nullptr, kNoFont},
{K::MenuItem,   "Help1",       "MainMenu1", "ヘルプ(&H)",                                0, 0,  0,  0, -1, true,  true,  nullptr,             nullptr, kNoFont},
{K::MenuItem,   "About1",      "Help1",    "バージョン情報(&A)",                         0, 0,  0,  0, -1, true,  true,  "About1Click",       nullptr, kNoFont},
};

} // namespace

// Like the handlers in the table, the main menu and the create and destroy handlers are given by
// name, so "MainMenu1" must match a MainMenu row's name. The component count is worked out from
// the table's size, so adding or removing a row needs no other change here.
const TFormDef Form1Layout{
    "Form1",
    "Kuvro for windows95",
    480, 320, false,               // window size; the system picks its place
    TBorderStyle::bsSizeable,
    true,
    kFormFont,
    "MainMenu1",
    "FormCreate",
    "FormDestroy",
    kComponents,
    sizeof kComponents / sizeof kComponents[0],
};
