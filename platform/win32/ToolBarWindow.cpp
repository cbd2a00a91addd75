/*
 * Wraps a common-controls toolbar window whose buttons and separators are added under their
 * command numbers, which every later call uses to address them. Sizes stay in layout pixels
 * (buttonSize_, separatorWidths_) and are scaled with dpi_ each time they are applied, so SetDpi
 * can size everything again. Hints are kept as UTF-16 in hints_ and handed out when the parent
 * passes a tooltip request to AnswerHintRequest. One extra control window is made a child of the
 * toolbar, and placeControl moves it after the last item whenever AddControl or FitToParent runs.
 */
#include "ToolBarWindow.h"

#include "LayoutFonts.h"
#include "WideText.h"
#include "WindowClass.h"

ToolBarWindow::ToolBarWindow(HWND parent, UINT dpi) : dpi_(dpi)
{
    window_ = CreateWindowExW(0, TOOLBARCLASSNAMEW, nullptr,
                              WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | TBSTYLE_FLAT
                                  | TBSTYLE_TOOLTIPS | CCS_TOP | CCS_NODIVIDER,
                              0, 0, 0, 0, parent, nullptr, ProgramInstance(), nullptr);
    // TB_BUTTONSTRUCTSIZE has to come before any button is added, so the control knows which
    // TBBUTTON layout it reads.
    SendMessageW(window_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageW(window_, TB_SETBITMAPSIZE, 0, MAKELPARAM(16, 16));
}

void ToolBarWindow::SetImages(HIMAGELIST images)
{
    SendMessageW(window_, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
    applyButtonSize();
}

void ToolBarWindow::AddButton(UINT command, int glyph, bool enabled, SIZE size, const std::string& hint)
{
    TBBUTTON button{};
    // A negative glyph means the button shows no image.
    button.iBitmap = glyph >= 0 ? glyph : I_IMAGENONE;
    button.idCommand = static_cast<int>(command);
    button.fsState = enabled ? TBSTATE_ENABLED : 0;
    button.fsStyle = BTNS_BUTTON;
    // With iString -1 the button has no text; its words reach the user only as a tooltip from
    // hints_.
    button.iString = -1;
    SendMessageW(window_, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
    // TB_SETBUTTONSIZE sets one size for all buttons, so the last button added decides it: adding
    // 23x22 and then 30x30 makes both 30x30 at 96 dpi.
    buttonSize_ = size;
    applyButtonSize();
    SetHint(command, hint);
}

void ToolBarWindow::AddSeparator(UINT command, int width)
{
    // The layout width is kept so SetDpi can scale it again; for BTNS_SEP, iBitmap carries the
    // separator's width in pixels.
    separatorWidths_[command] = width;
    TBBUTTON separator{};
    separator.iBitmap = Scaled(width, dpi_);
    separator.idCommand = static_cast<int>(command);
    separator.fsStyle = BTNS_SEP;
    SendMessageW(window_, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&separator));
}

void ToolBarWindow::SetGlyph(UINT command, int glyph)
{
    SendMessageW(window_, TB_CHANGEBITMAP, command, MAKELPARAM(glyph >= 0 ? glyph : I_IMAGENONE, 0));
}

void ToolBarWindow::SetEnabled(UINT command, bool enabled)
{
    SendMessageW(window_, TB_ENABLEBUTTON, command, MAKELPARAM(enabled ? TRUE : FALSE, 0));
}

bool ToolBarWindow::Enabled(UINT command) const
{
    return SendMessageW(window_, TB_ISBUTTONENABLED, command, 0) != 0;
}

void ToolBarWindow::SetHint(UINT command, const std::string& hint)
{
    hints_[command] = Wide(hint);
}

void ToolBarWindow::AddControl(HWND control, int width, int height)
{
    control_ = control;
    SetParent(control, window_);
    // Only the size is set here; placeControl sets the position.
    SetWindowPos(control, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    placeControl();
}

void ToolBarWindow::SetDpi(UINT dpi)
{
    dpi_ = dpi;
    applyButtonSize();
    for (const auto& [command, width] : separatorWidths_) {
        TBBUTTONINFOW info{};
        info.cbSize = sizeof info;
        info.dwMask = TBIF_SIZE;
        // With TBIF_SIZE, cx is the separator's width in pixels: a width of 8 becomes 12 at 144
        // dpi.
        info.cx = static_cast<WORD>(Scaled(width, dpi));
        SendMessageW(window_, TB_SETBUTTONINFOW, command, reinterpret_cast<LPARAM>(&info));
    }
}

void ToolBarWindow::applyButtonSize()
{
    SendMessageW(window_, TB_SETBUTTONSIZE, 0, MAKELPARAM(Scaled(buttonSize_.cx, dpi_), Scaled(buttonSize_.cy, dpi_)));
}

int ToolBarWindow::FitToParent()
{
    // TB_AUTOSIZE fits the toolbar to its parent's width, which can move items, so the control is
    // placed again.
    SendMessageW(window_, TB_AUTOSIZE, 0, 0);
    placeControl();
    RECT rect;
    GetWindowRect(window_, &rect);
    return rect.bottom - rect.top;
}

bool ToolBarWindow::AnswerHintRequest(NMHDR* header)
{
    if (header->code != TTN_GETDISPINFOW)
        return false;
    auto* request = reinterpret_cast<NMTTDISPINFOW*>(header);
    const auto hint = hints_.find(static_cast<UINT>(header->idFrom));
    // The pointer points into hints_ and stays valid while that entry is kept; a command with no
    // hint gets null text.
    request->lpszText = hint != hints_.end() ? const_cast<wchar_t*>(hint->second.c_str()) : nullptr;
    return true;
}

// The control stands right after the last item, level with the buttons; it
// keeps its own size.
void ToolBarWindow::placeControl()
{
    if (control_ == nullptr)
        return;
    // With no items, last stays all zeros and the control goes to the toolbar's top-left corner.
    const LRESULT count = SendMessageW(window_, TB_BUTTONCOUNT, 0, 0);
    RECT last{};
    if (count > 0)
        SendMessageW(window_, TB_GETITEMRECT, static_cast<WPARAM>(count - 1), reinterpret_cast<LPARAM>(&last));
    SetWindowPos(control_, nullptr, last.right, last.top, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
}
