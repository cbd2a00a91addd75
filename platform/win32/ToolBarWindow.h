#ifndef KUVRO_PLATFORM_WIN32_TOOLBARWINDOW_H
#define KUVRO_PLATFORM_WIN32_TOOLBARWINDOW_H

// The common controls' toolbar along the top of a form: buttons showing
// glyphs of an image list, separators, hints as tooltips, and windows of
// other controls placed after the last item.

#include "Win32.h"

#include <map>
#include <string>

class ToolBarWindow {
public:
    // The toolbar window belongs to parent, which destroys it. Sizes given
    // to it are layout pixels (96 dots per inch), shown at dpi.
    ToolBarWindow(HWND parent, UINT dpi);
    ToolBarWindow(const ToolBarWindow&) = delete;
    ToolBarWindow& operator=(const ToolBarWindow&) = delete;

    HWND Handle() const { return window_; }

    // Glyphs for the buttons; the list stays owned by its caller.
    void SetImages(HIMAGELIST images);
    // A button sends WM_COMMAND with command to the toolbar's parent.
    void AddButton(UINT command, int glyph, bool enabled, SIZE size, const std::string& hint);
    void AddSeparator(UINT command, int width);
    void SetGlyph(UINT command, int glyph);
    void SetEnabled(UINT command, bool enabled);
    bool Enabled(UINT command) const;
    void SetHint(UINT command, const std::string& hint);
    // A control shown on the toolbar after the items added so far.
    void AddControl(HWND control, int width, int height);

    // Fits the toolbar to its parent's width; returns its height.
    int FitToParent();
    // Sizes the buttons and separators for another resolution.
    void SetDpi(UINT dpi);
    // Fills in the tooltip text the toolbar asks its parent for; false for
    // a notification that is not such a request.
    bool AnswerHintRequest(NMHDR* header);

private:
    void placeControl();

    void applyButtonSize();

    HWND window_ = nullptr;
    UINT dpi_;
    SIZE buttonSize_{23, 22};                   // in layout pixels
    std::map<UINT, int> separatorWidths_;       // the same
    std::map<UINT, std::wstring> hints_;
    HWND control_ = nullptr;
};

#endif
