/*
 * Implements the native parts of toolbar buttons, the toolbar, labels, push buttons, the scroll
 * box and menus on top of Win32Form, ToolBarWindow, ScrollBoxWindow and MenuNode. A clickable part
 * takes a command number from the form in its constructor and gives it back in its destructor, so
 * onCommand finds only parts that still exist. Adding toolbar items or changing a glyph ends with
 * form_.Arrange, which lays the toolbar and scroll box out again.
 */
#include "Win32Controls.h"

#include "LayoutFonts.h"
#include "ScrollBoxWindow.h"
#include "ToolBarWindow.h"
#include "WideText.h"
#include "Win32Form.h"
#include "Win32Graphics.h"

namespace {

std::string text(const char* s)
{
    // A null text in a component definition becomes an empty string.
    return s != nullptr ? s : "";
}

} // namespace

Win32ToolButton::Win32ToolButton(Win32Form& form, ToolBarWindow& bar, const TComponentDef& def, bool separator)
    : form_(form), bar_(bar), command_(form.AddCommand(this)), separator_(separator)
{
    // Separators take a command number too, so the toolbar can find them again when SetDpi resizes
    // them; def.Width is their layout width.
    if (separator)
        bar_.AddSeparator(command_, def.Width);
    else
        bar_.AddButton(command_, -1, def.Enabled, {def.Width, def.Height}, text(def.Text));
}

Win32ToolButton::~Win32ToolButton()
{
    form_.RemoveCommand(command_);
}

bool Win32ToolButton::Enabled() const
{
    // A separator's enabled state is only recorded here; the toolbar control is not asked.
    return separator_ ? separatorEnabled_ : bar_.Enabled(command_);
}

void Win32ToolButton::SetEnabled(bool enabled)
{
    if (separator_)
        separatorEnabled_ = enabled;
    else
        bar_.SetEnabled(command_, enabled);
}

void Win32ToolButton::SetHint(const std::string& hint)
{
    hint_ = hint;
    bar_.SetHint(command_, hint);
}

void Win32ToolButton::SetGlyph(const TNativeImageList& images, int index)
{
    // The image list is set for the whole toolbar on each glyph change, so all buttons draw from
    // the last list given, and the button size is applied again.
    bar_.SetImages(static_cast<const Win32ImageList&>(images).Handle());
    bar_.SetGlyph(command_, index);
    form_.Arrange();
}

bool Win32ToolBar::Visible() const
{
    // Reads the style bit rather than a stored flag, so it follows what ShowToolBar last did.
    return (GetWindowLongPtrW(bar_.Handle(), GWL_STYLE) & WS_VISIBLE) != 0;
}

void Win32ToolBar::SetVisible(bool visible)
{
    // The form shows or hides the toolbar, moving the scroll box in the order that keeps them from
    // covering each other.
    form_.ShowToolBar(visible);
}

HWND Win32ToolBar::Handle() const
{
    return bar_.Handle();
}

std::unique_ptr<TNativeToolButton> Win32ToolBar::AddButton(const TComponentDef& def)
{
    auto button = std::make_unique<Win32ToolButton>(form_, bar_, def, false);
    form_.Arrange();
    return button;
}

std::unique_ptr<TNativeToolButton> Win32ToolBar::AddSeparator(const TComponentDef& def)
{
    auto separator = std::make_unique<Win32ToolButton>(form_, bar_, def, true);
    form_.Arrange();
    return separator;
}

std::unique_ptr<TNativeLabel> Win32ToolBar::AddLabel(const TComponentDef& def)
{
    HWND label = form_.CreateControl(L"STATIC", SS_NOPREFIX, def, 0, bar_.Handle());
    // AddControl gives the label width 0 and the scaled height; autoWidth true then lets
    // SetCaption fit the width to each caption.
    bar_.AddControl(label, 0, form_.Scaled(def.Height));
    auto part = std::make_unique<Win32Label>(label, true);
    part->SetCaption(text(def.Text));
    return part;
}

Win32Label::Win32Label(HWND label, bool autoWidth) : label_(label), autoWidth_(autoWidth)
{
}

void Win32Label::SetCaption(const std::string& caption)
{
    caption_ = caption;
    SetWindowTextW(label_, Wide(caption).c_str());
    if (autoWidth_) {
        // A memory device context of the label's own costs less than the
        // window's for each new status line.
        if (!measure_)
            measure_.reset(CreateCompatibleDC(nullptr));
        FitTextWidth(label_, measure_.get());
    }
}

// command_ is declared before button_, so it is set first and becomes the button's control
// identifier, which its WM_COMMAND carries.
Win32Button::Win32Button(Win32Form& form, const TComponentDef& def)
    : form_(form), command_(form.AddCommand(this)),
      button_(form.CreateControl(L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, def, command_))
{
}

Win32Button::~Win32Button()
{
    form_.RemoveCommand(command_);
}

std::string Win32Button::Caption() const
{
    return WindowText(button_);
}

void Win32Button::SetCaption(const std::string& caption)
{
    SetWindowTextW(button_, Wide(caption).c_str());
}

std::unique_ptr<TNativeImage> Win32ScrollBox::AddImage(const TComponentDef&)
{
    // The image window starts as an empty rectangle at the box's corner, whatever def holds.
    return std::make_unique<Win32Image>(box_.Handle(), RECT{0, 0, 0, 0}, &box_);
}

HWND Win32ScrollBox::Handle() const
{
    return box_.Handle();
}

Win32MainMenu::Win32MainMenu(Win32Form& form, HWND window) : form_(form)
{
    bar_.AttachTo(window);
}

std::unique_ptr<TNativeMenuItem> Win32MainMenu::AddItem(const TComponentDef& def)
{
    return std::make_unique<Win32MenuItem>(form_, bar_, def);
}

Win32MenuItem::Win32MenuItem(Win32Form& form, MenuNode& parent, const TComponentDef& def)
    : form_(form), command_(form.AddCommand(this)),
      node_(&parent, command_, text(def.Text), def.Enabled, def.Visible)
{
}

Win32MenuItem::~Win32MenuItem()
{
    form_.RemoveCommand(command_);
}

std::unique_ptr<TNativeMenuItem> Win32MenuItem::AddItem(const TComponentDef& def)
{
    // Sub-items hang from this item's node, and each takes a command number of its own.
    return std::make_unique<Win32MenuItem>(form_, node_, def);
}
