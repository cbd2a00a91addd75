#include "Win32Form.h"

#include "Application.h"
#include "Form.h"
#include "HandlerRunner.h"
#include "LayoutFonts.h"
#include "MessageLoop.h"
#include "ScrollBoxWindow.h"
#include "ToolBarWindow.h"
#include "WideText.h"
#include "Win32Controls.h"
#include "Win32FileDialog.h"
#include "Win32Graphics.h"
#include "WindowClass.h"

namespace {

DWORD frameStyle(const TFormDef& layout)
{
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
    if (layout.BorderStyle == TBorderStyle::bsSizeable)
        style |= WS_THICKFRAME | WS_MAXIMIZEBOX;
    if (layout.SystemMenu)
        style |= WS_SYSMENU | WS_MINIMIZEBOX;
    return style;
}

// A form without a menu bar is a box of controls: the keyboard moves
// between them as in a dialog box.
DWORD frameExStyle(const TFormDef& layout)
{
    return layout.Menu == nullptr ? WS_EX_CONTROLPARENT : 0;
}

HICON programIcon(int metric)
{
    return static_cast<HICON>(LoadImageW(ProgramInstance(), L"MAINICON", IMAGE_ICON, GetSystemMetrics(metric),
                                         GetSystemMetrics(metric), LR_SHARED));
}

std::wstring windowClassName(const TFormDef& layout)
{
    return L"T" + Wide(layout.Name != nullptr ? layout.Name : "Form");
}

bool sameFont(const TFontDef& a, const TFontDef& b)
{
    const std::string nameA = a.Name != nullptr ? a.Name : "";
    const std::string nameB = b.Name != nullptr ? b.Name : "";
    return nameA == nameB && a.Height == b.Height && a.Bold == b.Bold && a.Italic == b.Italic;
}

} // namespace

Win32Form::Win32Form(TForm& form, const TFormDef& layout) : form_(form), layout_(layout), dpi_(WindowDpi(nullptr))
{
    const std::wstring className = windowClassName(layout);
    RegisterWindowClass(className.c_str(), ObjectWindowProc<Win32Form>, GetSysColorBrush(COLOR_BTNFACE), programIcon(SM_CXICON),
                        programIcon(SM_CXSMICON));
    const DWORD style = frameStyle(layout);
    const DWORD exStyle = frameExStyle(layout);
    RECT frame{0, 0, Scaled(layout.Width), Scaled(layout.Height)};
    if (layout.ClientSize)
        AdjustWindowRectEx(&frame, style, layout.Menu != nullptr, exStyle);
    // The forms after the first belong to the main form's window: they stay
    // above it and share its button on the taskbar.
    HWND owner = Application->MainForm != nullptr ? Application->MainForm->Native().Handle() : nullptr;
    CreateWindowExW(exStyle, className.c_str(), Wide(layout.Caption != nullptr ? layout.Caption : "").c_str(), style,
                    CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top, owner, nullptr,
                    ProgramInstance(), this);
    if (window_ == nullptr)
        throw Exception("Cannot create the window " + std::string(layout.Name != nullptr ? layout.Name : "")
                        + " (system error " + std::to_string(GetLastError()) + ")");
    // From here on the form holds this part, and its route takes the messages.
    routing_ = true;
}

Win32Form::~Win32Form()
{
    HWND window = window_;
    DetachWindowObject(window_);
    scrollBox_.reset();
    toolBar_.reset();
    DestroyWindow(window);
}

std::string Win32Form::Caption() const
{
    return WindowText(window_);
}

void Win32Form::SetCaption(const std::string& caption)
{
    SetWindowTextW(window_, Wide(caption).c_str());
}

void Win32Form::Show()
{
    ShowWindow(window_, SW_SHOWNORMAL);
    SetForegroundWindow(window_);
    UpdateWindow(window_);
}

void Win32Form::Hide()
{
    ShowWindow(window_, SW_HIDE);
}

void Win32Form::Close()
{
    Hide();
    if (Application->MainForm == &form_)
        win32::EndMessageLoop();
}

void Win32Form::RunModal()
{
    modal_ = true;
    Show();
    win32::RunModalLoop(window_, [this] { return !modal_; });
    modal_ = false;
    Hide();
}

void Win32Form::EndModal()
{
    modal_ = false;
}

std::unique_ptr<TNativeToolBar> Win32Form::AddToolBar(const TComponentDef&)
{
    toolBar_ = std::make_unique<ToolBarWindow>(window_, dpi_);
    Arrange();
    return std::make_unique<Win32ToolBar>(*this, *toolBar_);
}

std::unique_ptr<TNativeScrollBox> Win32Form::AddScrollBox(const TComponentDef&)
{
    scrollBox_ = std::make_unique<ScrollBoxWindow>(window_);
    Arrange();
    return std::make_unique<Win32ScrollBox>(*scrollBox_);
}

std::unique_ptr<TNativeMenu> Win32Form::AddMainMenu(const TComponentDef&)
{
    return std::make_unique<Win32MainMenu>(*this, window_);
}

std::unique_ptr<TNativeLabel> Win32Form::AddLabel(const TComponentDef& def)
{
    HWND label = CreateControl(L"STATIC", SS_NOPREFIX, def, 0);
    auto part = std::make_unique<Win32Label>(label, def.Width <= 0);
    part->SetCaption(def.Text != nullptr ? def.Text : "");
    return part;
}

std::unique_ptr<TNativeImage> Win32Form::AddImage(const TComponentDef& def)
{
    const RECT place{Scaled(def.Left), Scaled(def.Top), Scaled(def.Left + def.Width), Scaled(def.Top + def.Height)};
    auto image = std::make_unique<Win32Image>(window_, place, nullptr);
    placed_.push_back({image->Handle(), &def, true});
    return image;
}

std::unique_ptr<TNativeButton> Win32Form::AddButton(const TComponentDef& def)
{
    return std::make_unique<Win32Button>(*this, def);
}

std::unique_ptr<TNativeFileDialog> Win32Form::AddFileDialog(const TComponentDef&, bool saving)
{
    return std::make_unique<Win32FileDialog>(window_, saving);
}

UINT Win32Form::AddCommand(TNativeClickable* control)
{
    const UINT command = nextCommand_++;
    commands_[command] = control;
    return command;
}

void Win32Form::RemoveCommand(UINT command)
{
    commands_.erase(command);
}

HFONT Win32Form::FontFor(const TFontDef& font)
{
    const TFontDef& chosen = font.Name != nullptr ? font : layout_.Font;
    for (const auto& [def, handle] : fonts_)
        if (sameFont(def, chosen))
            return handle.get();
    fonts_.emplace_back(chosen, CreateLayoutFont(chosen, layout_.Font, dpi_));
    return fonts_.back().second.get();
}

int Win32Form::Scaled(int value) const
{
    return ::Scaled(value, dpi_);
}

HWND Win32Form::CreateControl(const wchar_t* windowClass, DWORD style, const TComponentDef& def, UINT command,
                              HWND parent)
{
    const bool onForm = parent == nullptr;
    HWND control = CreateWindowExW(0, windowClass, Wide(def.Text != nullptr ? def.Text : "").c_str(),
                                   WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0, 0, 0,
                                   onForm ? window_ : parent,
                                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(command)), ProgramInstance(), nullptr);
    placeControl(control, def, onForm);
    placed_.push_back({control, &def, onForm});
    return control;
}

void Win32Form::placeControl(HWND control, const TComponentDef& def, bool onForm)
{
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(def.Font)), TRUE);
    if (onForm)
        SetWindowPos(control, nullptr, Scaled(def.Left), Scaled(def.Top), Scaled(def.Width), Scaled(def.Height),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    else
        SetWindowPos(control, nullptr, 0, 0, Scaled(def.Width), Scaled(def.Height),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (def.Width <= 0) {
        const MemoryDC measure(CreateCompatibleDC(nullptr));
        FitTextWidth(control, measure.get());
    }
}

void Win32Form::Arrange()
{
    arrange(toolBar_ && (GetWindowLongPtrW(toolBar_->Handle(), GWL_STYLE) & WS_VISIBLE) != 0);
}

// The scroll box makes room before the toolbar shows and takes the room
// back only once the toolbar has gone, so the two never cover each other.
void Win32Form::ShowToolBar(bool visible)
{
    if (!toolBar_)
        return;
    if (visible) {
        arrange(true);
        ShowWindow(toolBar_->Handle(), SW_SHOW);
    } else {
        ShowWindow(toolBar_->Handle(), SW_HIDE);
        arrange(false);
    }
}

// The toolbar along the top when it shows, the scroll box in the rest. The
// scroll box is painted anew where it moves (SWP_NOCOPYBITS): the pixels the
// system would copy from its old place may be another window's, and once
// copied they count as painted.
void Win32Form::arrange(bool toolBarShown)
{
    RECT client;
    GetClientRect(window_, &client);
    const int top = toolBarShown ? toolBar_->FitToParent() : 0;
    if (scrollBox_)
        SetWindowPos(scrollBox_->Handle(), nullptr, 0, top, client.right, std::max(0L, client.bottom - top),
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

LRESULT Win32Form::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        window_ = window;
    // Every message goes through the form's message route, which passes
    // what it does not handle back to DefaultHandler. No exception may leave
    // through the system's code: each is shown, and the program goes on.
    TMessage routed{message, wParam, lParam, 0};
    RunGuarded([&] {
        if (routing_)
            form_.Dispatch(routed);
        else
            DefaultHandler(routed);
    });
    return routed.Result;
}

void Win32Form::DefaultHandler(TMessage& message)
{
    message.Result = handleDefault(message.Msg, message.WParam, message.LParam);
}

LRESULT Win32Form::handleDefault(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        return onSize();
    case WM_COMMAND:
        return onCommand(LOWORD(wParam));
    case WM_NOTIFY:
        return onNotify(reinterpret_cast<NMHDR*>(lParam));
    case WM_CLOSE:
        return onClose();
    case WM_ACTIVATE:
        if (onActivate(wParam))
            return 0;
        break;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(FontFor(layout_.Font));
    case WM_DPICHANGED:
        return onDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT Win32Form::onSize()
{
    Arrange();
    return 0;
}

LRESULT Win32Form::onCommand(UINT command)
{
    const auto found = commands_.find(command);
    if (found != commands_.end() && found->second->OnClick)
        found->second->OnClick();
    return 0;
}

LRESULT Win32Form::onNotify(NMHDR* header)
{
    if (toolBar_)
        toolBar_->AnswerHintRequest(header);
    return 0;
}

LRESULT Win32Form::onClose()
{
    form_.Close();
    return 0;
}

// A box of controls gives the keyboard to its first control that takes it;
// true when it did, and the default handling must not take it back.
bool Win32Form::onActivate(WPARAM state)
{
    if (LOWORD(state) == WA_INACTIVE || (frameExStyle(layout_) & WS_EX_CONTROLPARENT) == 0)
        return false;
    HWND first = GetNextDlgTabItem(window_, nullptr, FALSE);
    if (first == nullptr)
        return false;
    SetFocus(first);
    return true;
}

// Moved to a screen of another resolution: the fonts, the controls and the
// window take the sizes of the new one.
LRESULT Win32Form::onDpiChanged(UINT dpi, const RECT& suggested)
{
    dpi_ = dpi;
    auto oldFonts = std::move(fonts_);
    fonts_.clear();
    for (const Placed& placed : placed_)
        placeControl(placed.control, *placed.def, placed.onForm);
    if (toolBar_)
        toolBar_->SetDpi(dpi);
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    Arrange();
    return 0;
}

std::unique_ptr<TNativeForm> MakeNativeForm(TForm& form, const TFormDef& layout)
{
    return std::make_unique<Win32Form>(form, layout);
}
