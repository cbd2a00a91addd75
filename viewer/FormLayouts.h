#ifndef KUVRO_VIEWER_FORMLAYOUTS_H
#define KUVRO_VIEWER_FORMLAYOUTS_H

// The layouts of the two windows: the main window and the About box.

#include "FormLayout.h"

extern const TFormDef Form1Layout;
extern const TFormDef Form2Layout;

#endif
