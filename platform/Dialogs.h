#ifndef KUVRO_PLATFORM_DIALOGS_H
#define KUVRO_PLATFORM_DIALOGS_H

// The Open and Save dialogs, run modally by Execute.

#include <memory>

#include "Classes.h"

class TNativeFileDialog;

class TOpenDialog : public TComponent {
public:
    TOpenDialog(TComponent* AOwner, std::unique_ptr<TNativeFileDialog> native);
    ~TOpenDialog() override;
    // Pairs of description and mask: "desc|mask|desc|mask". Each
    // description is shown exactly as written.
    std::string Filter;
    // 1-based entry of Filter selected when the dialog opens; a confirmed
    // choice stores the entry the user last picked.
    int FilterIndex = 1;
    std::string DefaultExt;
    // The full path chosen, in the file system's byte encoding.
    std::string FileName;
    // True when the user confirmed a name.
    bool Execute();

private:
    std::unique_ptr<TNativeFileDialog> native_;
};

// Asks for a name to save under; a name without extension gets DefaultExt.
// It does not ask about replacing an existing file.
class TSaveDialog : public TOpenDialog {
public:
    using TOpenDialog::TOpenDialog;
};

#endif
