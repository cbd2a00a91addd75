#ifndef KUVRO_PLATFORM_FONTS_H
#define KUVRO_PLATFORM_FONTS_H

// Fonts named by the layouts, and the Japanese Gothic fonts standing in for
// the Windows fonts those names ask for.

#include <QFont>

#include "FormLayout.h"

// Maps "ＭＳ Ｐゴシック" to IPAPGothic and "ＭＳ ゴシック" to IPAGothic.
void InstallFontSubstitutes();

// base with the definition's name, pixel height and style; a definition
// without a name leaves base as it is.
QFont FontOf(const TFontDef& font, const QFont& base);

#endif
