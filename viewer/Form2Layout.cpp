// The About box: the icon, name and version, two credit lines and a close
// button, in a fixed frame without title-bar buttons.

#include "FormLayouts.h"

namespace {

using K = TComponentKind;

constexpr TFontDef kFormFont{"ＭＳ Ｐゴシック", -12, false, false};
constexpr TFontDef kTitleFont{"ＭＳ ゴシック", -16, true, false};
constexpr TFontDef kCreditFont{"ＭＳ ゴシック", -13, false, true};
constexpr TFontDef kNoFont{nullptr, 0, false, false};

const TComponentDef kComponents[] = {
// Kind          Name           Parent   Text                                  L    T    W    H  Glyph Enabled Visible OnClick        Extra            Font
{K::Image,      "Image1",      nullptr, nullptr,                               16,  16,  41,  41, -1, true,  true,  nullptr,        "MAINICON",      kNoFont},
{K::BitBtn,     "BitBtn1",     nullptr, "閉じる",                             168,  80,  75,  25, -1, true,  true,  "BitBtn1Click", nullptr,          kNoFont},
{K::StaticText, "StaticText1", nullptr, "Kuvro for win95 version 1.01",        88,   8, 257,  20, -1, true,  true,  nullptr,        nullptr,          kTitleFont},
{K::StaticText, "StaticText2", nullptr, "PlayStation TIM 画像ビューア",        88,  32,   0,  17, -1, true,  true,  nullptr,        nullptr,          kCreditFont},
{K::StaticText, "StaticText3", nullptr, "TIM ファイルを見て BMP で保存します", 88,  48,   0,  17, -1, true,  true,  nullptr,        nullptr,          kCreditFont},
};

} // namespace

const TFormDef Form2Layout{
    "Form2",
    "Kuvroのバージョン情報",
    417, 128, true,                // client area
    TBorderStyle::bsSingle,
    false,                         // no system menu: no title-bar buttons
    kFormFont,
    nullptr,
    nullptr,
    nullptr,
    kComponents,
    sizeof kComponents / sizeof kComponents[0],
};
