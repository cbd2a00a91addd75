#ifndef KUVRO_PLATFORM_QT_QTFILEDIALOG_H
#define KUVRO_PLATFORM_QT_QTFILEDIALOG_H

// The Open and Save dialogs as Qt's own file dialog, the same on every
// desktop.

#include "Native.h"

class QWidget;

class QtFileDialog : public TNativeFileDialog {
public:
    QtFileDialog(QWidget* parent, bool saving) : parent_(parent), saving_(saving) {}
    bool Execute(TOpenDialog& settings) override;

private:
    QWidget* parent_;
    bool saving_;
};

#endif
