#ifndef KUVRO_PLATFORM_DIALOGS_H
#define KUVRO_PLATFORM_DIALOGS_H

// The Open and Save dialogs: the toolkit's own file dialog, the same on
// every desktop, run modally by Execute.

#include "Classes.h"

class QWidget;

class TOpenDialog : public TComponent {
public:
    TOpenDialog(TComponent* AOwner, QWidget* parent);
    // Pairs of description and mask: "desc|mask|desc|mask".
    std::string Filter;
    // 1-based entry of Filter selected when the dialog opens; a confirmed
    // choice stores the entry the user last picked.
    int FilterIndex = 1;
    std::string DefaultExt;
    // The full path chosen, in the file system's byte encoding.
    std::string FileName;
    // True when the user confirmed a name.
    virtual bool Execute();

protected:
    bool saving_ = false;

private:
    QWidget* parent_;
};

// Asks for a name to save under; a name without extension gets DefaultExt.
// It does not ask about replacing an existing file.
class TSaveDialog : public TOpenDialog {
public:
    TSaveDialog(TComponent* AOwner, QWidget* parent);
};

#endif
