#ifndef KUVRO_PLATFORM_WIN32_WIN32CONTROLS_H
#define KUVRO_PLATFORM_WIN32_WIN32CONTROLS_H

// The Win32 parts of the controls: toolbar and its buttons, labels, push
// buttons, scroll box, menu bar and menu items. Each part refers to its
// window or menu, which the form's window owns; a clickable part holds a
// command number of the form until it is destroyed.

#include <string>

#include "Handles.h"
#include "MenuNode.h"
#include "Native.h"

class ScrollBoxWindow;
class ToolBarWindow;
class Win32Form;

class Win32ToolButton : public TNativeToolButton {
public:
    Win32ToolButton(Win32Form& form, ToolBarWindow& bar, const TComponentDef& def, bool separator);
    ~Win32ToolButton() override;
    bool Enabled() const override;
    void SetEnabled(bool enabled) override;
    std::string Hint() const override { return hint_; }
    void SetHint(const std::string& hint) override;
    void SetGlyph(const TNativeImageList& images, int index) override;
    UINT Command() const { return command_; }

private:
    Win32Form& form_;
    ToolBarWindow& bar_;
    const UINT command_;
    const bool separator_;
    bool separatorEnabled_ = true;
    std::string hint_;
};

class Win32ToolBar : public TNativeToolBar {
public:
    Win32ToolBar(Win32Form& form, ToolBarWindow& bar) : form_(form), bar_(bar) {}
    bool Visible() const override;
    void SetVisible(bool visible) override;
    std::unique_ptr<TNativeToolButton> AddButton(const TComponentDef& def) override;
    std::unique_ptr<TNativeToolButton> AddSeparator(const TComponentDef& def) override;
    std::unique_ptr<TNativeLabel> AddLabel(const TComponentDef& def) override;
    HWND Handle() const;

private:
    Win32Form& form_;
    ToolBarWindow& bar_;
};

// A static text control. One made without a width takes its text's width.
class Win32Label : public TNativeLabel {
public:
    Win32Label(HWND label, bool autoWidth);
    std::string Caption() const override { return caption_; }
    void SetCaption(const std::string& caption) override;
    HWND Handle() const { return label_; }

private:
    HWND label_;
    bool autoWidth_;
    MemoryDC measure_;
    std::string caption_;  // the bytes given, which the control shows as text
};

class Win32Button : public TNativeButton {
public:
    Win32Button(Win32Form& form, const TComponentDef& def);
    ~Win32Button() override;
    std::string Caption() const override;
    void SetCaption(const std::string& caption) override;
    HWND Handle() const { return button_; }

private:
    Win32Form& form_;
    const UINT command_;
    HWND button_;
};

class Win32ScrollBox : public TNativeScrollBox {
public:
    explicit Win32ScrollBox(ScrollBoxWindow& box) : box_(box) {}
    std::unique_ptr<TNativeImage> AddImage(const TComponentDef& def) override;
    HWND Handle() const;

private:
    ScrollBoxWindow& box_;
};

class Win32MainMenu : public TNativeMenu {
public:
    Win32MainMenu(Win32Form& form, HWND window);
    std::unique_ptr<TNativeMenuItem> AddItem(const TComponentDef& def) override;

private:
    Win32Form& form_;
    MenuNode bar_;
};

class Win32MenuItem : public TNativeMenuItem {
public:
    Win32MenuItem(Win32Form& form, MenuNode& parent, const TComponentDef& def);
    ~Win32MenuItem() override;
    std::unique_ptr<TNativeMenuItem> AddItem(const TComponentDef& def) override;
    std::string Caption() const override { return node_.Caption(); }
    void SetCaption(const std::string& caption) override { node_.SetCaption(caption); }
    bool Enabled() const override { return node_.Enabled(); }
    void SetEnabled(bool enabled) override { node_.SetEnabled(enabled); }
    bool Visible() const override { return node_.Visible(); }
    void SetVisible(bool visible) override { node_.SetVisible(visible); }
    UINT Command() const { return command_; }

private:
    Win32Form& form_;
    const UINT command_;
    MenuNode node_;
};

#endif
