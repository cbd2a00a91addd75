#ifndef KUVRO_PLATFORM_WIN32_WIN32FILEDIALOG_H
#define KUVRO_PLATFORM_WIN32_WIN32FILEDIALOG_H

// The system's Open and Save dialogs (GetOpenFileNameW, GetSaveFileNameW)
// with the settings of a TOpenDialog. Names hold at most MAX_PATH - 1
// characters, as the dialogs' buffer does.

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
