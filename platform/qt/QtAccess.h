#ifndef KUVRO_PLATFORM_QT_QTACCESS_H
#define KUVRO_PLATFORM_QT_QTACCESS_H

// The Qt widgets behind the components, for code that drives the real
// windows (the GUI tests and benchmarks).

#include "Controls.h"
#include "Form.h"
#include "Graphics.h"
#include "Menus.h"
#include "QtControls.h"
#include "QtForm.h"
#include "QtGraphics.h"
#include "ToolBar.h"

inline QMainWindow* QtWindow(const TForm* form)
{
    return static_cast<QtForm&>(form->Native()).window;
}

inline QLabel* QtWidget(const TLabel* label)
{
    return static_cast<QtLabel&>(label->Native()).label;
}

inline QPushButton* QtWidget(const TBitBtn* button)
{
    return static_cast<QtButton&>(button->Native()).button;
}

inline QScrollArea* QtWidget(const TScrollBox* box)
{
    return static_cast<QtScrollBox&>(box->Native()).area;
}

inline QWidget* QtWidget(const TImage* image)
{
    return static_cast<QtImage&>(image->Native()).view;
}

inline QAction* QtAction(const TMenuItem* item)
{
    return static_cast<QtMenuItem&>(item->Native()).action;
}

inline QAction* QtAction(const TToolButton* button)
{
    return static_cast<QtToolButton&>(button->Native()).action;
}

// The button widget on the toolbar.
inline QToolButton* QtButton(const TToolButton* button)
{
    return static_cast<QtToolButton&>(button->Native()).Button();
}

// The whole picture of bitmap as screen pixels.
inline QImage QtImageOf(const TBitmap* bitmap)
{
    const auto& native = static_cast<const QtBitmap&>(bitmap->Native());
    QImage image(native.Width(), native.Height(), QImage::Format_RGB32);
    if (!image.isNull())
        native.ToScreen(native.Rect(), image.bits(), image.bytesPerLine());
    return image;
}

#endif
