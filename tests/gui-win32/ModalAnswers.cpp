/*
 * Answers the modal windows that open on this thread while a ModalAnswers object lives. The
 * constructor makes the object the one `current` instance, installs a CBT hook that notes
 * top-level windows as they are created or activated, and starts a 10 ms thread timer. Each tick
 * also collects the thread's visible windows that have a title bar, then hands the first noted
 * window that is visible, enabled and titled to the next Answer, or dismisses it once the answers
 * have run out. A window moves from noted_ to answered_, and note skips windows found in either
 * list or in ignored_, so each window is answered at most once. The native namespace builds
 * Answers for file dialogs and message boxes, which act by sending button clicks.
 */
#include "ModalAnswers.h"

#include <commdlg.h>
#include <dlgs.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "WindowDriver.h"

namespace {

// The static hook and timer callbacks reach only this instance; the constructor sets it and the
// destructor clears it.
ModalAnswers* current = nullptr;

// The static control that holds a message box's text.
constexpr int kMessageBoxText = 0xFFFF;

bool isFileDialog(HWND window)
{
    // Either file-name control, the combo (cmb13) or the edit (edt1), marks a file dialog, because
    // the template may carry one or the other.
    return GetDlgItem(window, cmb13) != nullptr || GetDlgItem(window, edt1) != nullptr;
}

HWND fileNameBox(HWND dialog)
{
    if (HWND combo = GetDlgItem(dialog, cmb13))
        return combo;
    return GetDlgItem(dialog, edt1);
}

void press(HWND dialog, int button)
{
    // Sent rather than posted, so the click is handled before this returns; lParam carries the
    // button's handle, as a real click would.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

// Closes whatever window it is: a dialog by its Cancel or No button, a
// form by its frame.
void dismiss(HWND window)
{
    // Tried in this order, so a Yes/No box gets No and an OK-only box gets OK; a window with none
    // of these buttons gets WM_CLOSE.
    for (int button : {IDCANCEL, IDNO, IDOK})
        if (GetDlgItem(window, button) != nullptr) {
            press(window, button);
            return;
        }
    SendMessageW(window, WM_CLOSE, 0, 0);
}

// Modal windows have a title bar; tooltips and menus do not.
bool hasTitleBar(HWND window)
{
    return (GetWindowLongPtrW(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
}

} // namespace

ModalAnswers::ModalAnswers(std::vector<Answer> answers, std::vector<HWND> ignored)
    : answers_(std::move(answers)), ignored_(std::move(ignored))
{
    current = this;
    hook_.reset(SetWindowsHookExW(WH_CBT, onHook, nullptr, GetCurrentThreadId()));
    // A timer with no window is dispatched by whatever message loop runs, including a dialog's or
    // MessageBox's modal loop, so answers run while the code under test is blocked inside the
    // modal call.
    timer_ = SetTimer(nullptr, 0, 10, onTimer);
}

ModalAnswers::~ModalAnswers()
{
    // The timer and hook go before current is cleared, so no callback reaches a destroyed object.
    KillTimer(nullptr, timer_);
    hook_.reset();
    current = nullptr;
}

LRESULT CALLBACK ModalAnswers::onHook(int code, WPARAM wParam, LPARAM lParam)
{
    if ((code == HCBT_CREATEWND || code == HCBT_ACTIVATE) && current != nullptr)
        current->note(reinterpret_cast<HWND>(wParam));
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Not from inside the creation or activation: once the window shows.
void ModalAnswers::note(HWND window)
{
    // The hook also sees each child control being created; only top-level windows are candidates.
    if ((GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) != 0)
        return;
    // A window activated several times is noted once, and an answered window is never answered
    // again.
    for (const auto* list : {&ignored_, &noted_, &answered_})
        if (std::find(list->begin(), list->end(), window) != list->end())
            return;
    noted_.push_back(window);
}

void CALLBACK ModalAnswers::onTimer(HWND, UINT, UINT_PTR, DWORD)
{
    if (current != nullptr)
        current->answerShown();
}

BOOL CALLBACK ModalAnswers::onThreadWindow(HWND window, LPARAM self)
{
    if (IsWindowVisible(window) && hasTitleBar(window))
        reinterpret_cast<ModalAnswers*>(self)->note(window);
    return TRUE;
}

void ModalAnswers::answerShown()
{
    // An Answer pumps messages inside its modal window, so the timer can fire again during
    // answer(); this guard stops the nested tick.
    if (answering_)
        return;
    EnumThreadWindows(GetCurrentThreadId(), onThreadWindow, reinterpret_cast<LPARAM>(this));
    for (size_t i = 0; i < noted_.size(); ++i) {
        HWND window = noted_[i];
        if (!IsWindow(window)) {
            // The post-decrement keeps i on the element that slid into this slot: from 0 it wraps,
            // and ++i brings it back to 0.
            noted_.erase(noted_.begin() + static_cast<std::ptrdiff_t>(i--));
        } else if (IsWindowVisible(window) && IsWindowEnabled(window) && hasTitleBar(window)) {
            noted_.erase(noted_.begin() + static_cast<std::ptrdiff_t>(i));
            answered_.push_back(window);
            answering_ = true;
            answer(window);
            answering_ = false;
            return;  // one a tick: the answer may have changed the windows
        }
    }
}

void ModalAnswers::answer(HWND window)
{
    if (next_ >= answers_.size()) {
        ++unexpected_;
        dismiss(window);
        return;
    }
    // next_ is advanced before the Answer runs, so answered() already counts an answer in
    // progress.
    answers_[next_++](window);
}

namespace native {

ModalAnswers::Answer ChooseFile(const std::string& path, std::string* proposal)
{
    return [path, proposal](HWND dialog) {
        // Anything but a file dialog fails the test and is cancelled, so the modal call still
        // returns.
        if (!isFileDialog(dialog)) {
            ADD_FAILURE() << "expected a file dialog, got " << driver::TextOf(dialog);
            press(dialog, IDCANCEL);
            return;
        }
        if (proposal != nullptr)
            *proposal = driver::TextOf(fileNameBox(dialog));
        // The dialog reads the name box when OK is pressed, so the text must be set first.
        SetWindowTextW(fileNameBox(dialog), driver::Wide(path).c_str());
        press(dialog, IDOK);
    };
}

ModalAnswers::Answer Cancel(std::string* proposal)
{
    return [proposal](HWND dialog) {
        if (proposal != nullptr && isFileDialog(dialog))
            *proposal = driver::TextOf(fileNameBox(dialog));
        press(dialog, IDCANCEL);
    };
}

ModalAnswers::Answer PressButton(int button, BoxSeen* seen)
{
    return [button, seen](HWND box) {
        // seen is written unconditionally, so it must not be null.
        seen->text = driver::TextOf(GetDlgItem(box, kMessageBoxText));
        seen->caption = driver::TextOf(box);
        const LRESULT defaultButton = SendMessageW(box, DM_GETDEFID, 0, 0);
        // DM_GETDEFID puts DC_HASDEFID in the high word when there is a default button and its
        // identifier in the low word; MB_YESNO with the first button as default gives IDYES.
        seen->firstIsDefault = HIWORD(defaultButton) == DC_HASDEFID
                               && (LOWORD(defaultButton) == IDYES || LOWORD(defaultButton) == IDOK);
        HWND owner = GetWindow(box, GW_OWNER);
        // A disabled owner shows that the box was modal over it.
        seen->ownerDisabled = owner != nullptr && !IsWindowEnabled(owner);
        if (GetDlgItem(box, button) == nullptr) {
            ADD_FAILURE() << "the box has no such button: " << seen->text;
            dismiss(box);
            return;
        }
        press(box, button);
    };
}

} // namespace native
