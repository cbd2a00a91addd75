#ifndef KUVRO_PLATFORM_WINDOWHANDLE_H
#define KUVRO_PLATFORM_WINDOWHANDLE_H

// A window handle is the address of the form's top-level widget.

#include <QWidget>

#include "Classes.h"

inline HWND HandleOf(QWidget* widget)
{
    return reinterpret_cast<HWND>(widget);
}

inline QWidget* WidgetOf(HWND handle)
{
    return reinterpret_cast<QWidget*>(handle);
}

#endif
