#ifndef KUVRO_PLATFORM_WIN32_WIN32FORM_H
#define KUVRO_PLATFORM_WIN32_WIN32FORM_H

// The Win32 part of a form: its top-level window, of the window class named
// after the form ("TForm1"), and what its controls share: the command
// numbers their clicks send in WM_COMMAND, the fonts of the layout, and the
// toolbar along the top with the scroll box filling the rest.

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "Handles.h"
#include "Native.h"

class ScrollBoxWindow;
class ToolBarWindow;

class Win32Form : public TNativeForm {
public:
    Win32Form(TForm& form, const TFormDef& layout);
    ~Win32Form() override;

    HWND Handle() const override { return window_; }
    std::string Caption() const override;
    void SetCaption(const std::string& caption) override;
    void Show() override;
    void Hide() override;
    void Close() override;
    void RunModal() override;
    void EndModal() override;
    void DefaultHandler(TMessage& message) override;
    // The window procedure of the form's window class.
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    std::unique_ptr<TNativeToolBar> AddToolBar(const TComponentDef& def) override;
    std::unique_ptr<TNativeScrollBox> AddScrollBox(const TComponentDef& def) override;
    std::unique_ptr<TNativeMenu> AddMainMenu(const TComponentDef& def) override;
    std::unique_ptr<TNativeLabel> AddLabel(const TComponentDef& def) override;
    std::unique_ptr<TNativeImage> AddImage(const TComponentDef& def) override;
    std::unique_ptr<TNativeButton> AddButton(const TComponentDef& def) override;
    std::unique_ptr<TNativeFileDialog> AddFileDialog(const TComponentDef& def, bool saving) override;

    // A new command number whose WM_COMMAND clicks control, until removed.
    UINT AddCommand(TNativeClickable* control);
    void RemoveCommand(UINT command);
    // The layout's font for a control (the form's font where it names
    // none), at the window's resolution; the form keeps it.
    HFONT FontFor(const TFontDef& font);
    // A layout size at the window's resolution.
    int Scaled(int value) const;
    // Places the toolbar and the scroll box again, after either changed.
    void Arrange();
    // Shows or hides the toolbar, the scroll box taking the room it leaves.
    void ShowToolBar(bool visible);
    // A child control of parent (the form's window unless given) at the
    // place of its layout row, with its text and font; command: its number
    // in WM_COMMAND. On the form's window a row without a width makes the
    // control as wide as its text.
    HWND CreateControl(const wchar_t* windowClass, DWORD style, const TComponentDef& def, UINT command,
                       HWND parent = nullptr);

private:
    LRESULT handleDefault(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onSize();
    LRESULT onCommand(UINT command);
    LRESULT onNotify(NMHDR* header);
    LRESULT onClose();
    bool onActivate(WPARAM state);
    LRESULT onDpiChanged(UINT dpi, const RECT& suggested);
    void placeControl(HWND control, const TComponentDef& def, bool onForm);
    void arrange(bool toolBarShown);

    TForm& form_;
    const TFormDef& layout_;
    HWND window_ = nullptr;
    UINT dpi_;
    std::vector<std::pair<TFontDef, FontHandle>> fonts_;
    // The controls made from layout rows, placed again at another resolution.
    struct Placed {
        HWND control;
        const TComponentDef* def;
        bool onForm;  // at the row's place, rather than where its container puts it
    };
    std::vector<Placed> placed_;
    std::map<UINT, TNativeClickable*> commands_;
    UINT nextCommand_ = 100;
    std::unique_ptr<ToolBarWindow> toolBar_;
    std::unique_ptr<ScrollBoxWindow> scrollBox_;
    bool modal_ = false;
    bool routing_ = false;
};

#endif
