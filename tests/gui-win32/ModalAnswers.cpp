#include "ModalAnswers.h"

#include <commdlg.h>
#include <dlgs.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "WindowDriver.h"

namespace {

ModalAnswers* current = nullptr;

// The static control that holds a message box's text.
constexpr int kMessageBoxText = 0xFFFF;

bool isFileDialog(HWND window)
{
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
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

// Closes whatever window it is: a dialog by its Cancel or No button, a
// form by its frame.
void dismiss(HWND window)
{
    for (int button : {IDCANCEL, IDNO, IDOK})
        if (GetDlgItem(window, button) != nullptr) {
            press(window, button);
            return;
        }
    SendMessageW(window, WM_CLOSE, 0, 0);
}

} // namespace

ModalAnswers::ModalAnswers(std::vector<Answer> answers, std::vector<HWND> ignored)
    : answers_(std::move(answers)), ignored_(std::move(ignored))
{
    current = this;
    hook_.reset(SetWindowsHookExW(WH_CBT, onHook, nullptr, GetCurrentThreadId()));
}

ModalAnswers::~ModalAnswers()
{
    hook_.reset();
    current = nullptr;
}

LRESULT CALLBACK ModalAnswers::onHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE && current != nullptr)
        current->activated(reinterpret_cast<HWND>(wParam));
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void ModalAnswers::activated(HWND window)
{
    if (std::find(ignored_.begin(), ignored_.end(), window) != ignored_.end()
        || std::find(seen_.begin(), seen_.end(), window) != seen_.end())
        return;
    seen_.push_back(window);
    waiting_ = window;
    // Not from inside the activation: once the window runs its own loop.
    SetTimer(nullptr, 0, 0, onTimer);
}

void CALLBACK ModalAnswers::onTimer(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    if (current != nullptr)
        current->answer();
}

void ModalAnswers::answer()
{
    HWND window = waiting_;
    waiting_ = nullptr;
    if (window == nullptr || !IsWindow(window))
        return;
    if (next_ >= answers_.size()) {
        ++unexpected_;
        dismiss(window);
        return;
    }
    answers_[next_++](window);
}

namespace answer {

ModalAnswers::Answer ChooseFile(const std::string& path, std::string* proposal)
{
    return [path, proposal](HWND dialog) {
        if (!isFileDialog(dialog)) {
            ADD_FAILURE() << "expected a file dialog, got " << driver::TextOf(dialog);
            press(dialog, IDCANCEL);
            return;
        }
        if (proposal != nullptr)
            *proposal = driver::TextOf(fileNameBox(dialog));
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
        seen->text = driver::TextOf(GetDlgItem(box, kMessageBoxText));
        seen->caption = driver::TextOf(box);
        const LRESULT defaultButton = SendMessageW(box, DM_GETDEFID, 0, 0);
        seen->firstIsDefault = HIWORD(defaultButton) == DC_HASDEFID
                               && (LOWORD(defaultButton) == IDYES || LOWORD(defaultButton) == IDOK);
        HWND owner = GetWindow(box, GW_OWNER);
        seen->ownerDisabled = owner != nullptr && !IsWindowEnabled(owner);
        if (GetDlgItem(box, button) == nullptr) {
            ADD_FAILURE() << "the box has no such button: " << seen->text;
            dismiss(box);
            return;
        }
        press(box, button);
    };
}

} // namespace answer
