#ifndef KUVRO_PLATFORM_WIN32_WIN32FILEDIALOG_H
#define KUVRO_PLATFORM_WIN32_WIN32FILEDIALOG_H

// The system's Open and Save dialogs (GetOpenFileNameW, GetSaveFileNameW)
// with the settings of a TOpenDialog. The dialogs' buffer holds the longest
// name the system gives a long-path aware program (32,767 UTF-16 units).

#include "Native.h"
#include "Win32.h"

class Win32FileDialog : public TNativeFileDialog {
public:
    Win32FileDialog(HWND owner, bool saving) : owner_(owner), saving_(saving) {}
    bool Execute(TOpenDialog& dialog) override;

private:
    HWND owner_;
    bool saving_;
};

#endif
