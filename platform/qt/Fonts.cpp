/*
 * Sets up the font substitutions and turns layout font definitions into Qt fonts.
 */
#include "Fonts.h"

#include <cstdlib>

void InstallFontSubstitutes()
{
    QFont::insertSubstitution(QString::fromUtf8("ＭＳ Ｐゴシック"), "IPAPGothic");
    QFont::insertSubstitution(QString::fromUtf8("ＭＳ ゴシック"), "IPAGothic");
}

QFont FontOf(const TFontDef& font, const QFont& base)
{
    // A definition without a name keeps base whole, height and style included.
    if (font.Name == nullptr)
        return base;
    QFont result(QString::fromUtf8(font.Name));
    // A negative height gives the same pixel size; for example, -12 gives 12 pixels.
    result.setPixelSize(std::abs(font.Height));
    result.setBold(font.Bold);
    result.setItalic(font.Italic);
    return result;
}
