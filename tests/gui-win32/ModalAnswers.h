#ifndef KUVRO_TESTS_GUI_WIN32_MODALANSWERS_H
#define KUVRO_TESTS_GUI_WIN32_MODALANSWERS_H

// Answers the modal windows (dialogs, message boxes, a form shown modally)
// that open from now on, in order, one answer per window. A computer-based
// training hook notes each window of this thread as it is created or
// activated; a timer, which runs inside the modal window's own message loop,
// answers it once it shows. The timer also finds windows with a title bar
// that show without being activated (another program may hold the
// foreground). A window beyond the answers is counted as unexpected and
// closed.

#include <functional>
#include <string>
#include <vector>

#include "WindowDriver.h"  // the platform's names before the system's headers
#include "Handles.h"

class ModalAnswers {
public:
    using Answer = std::function<void(HWND window)>;

    // ignored: windows whose activation is no modal window to answer (the
    // main window coming back to the front).
    explicit ModalAnswers(std::vector<Answer> answers = {}, std::vector<HWND> ignored = {});
    ~ModalAnswers();
    ModalAnswers(const ModalAnswers&) = delete;
    ModalAnswers& operator=(const ModalAnswers&) = delete;

    size_t answered() const { return next_; }
    int unexpected() const { return unexpected_; }

private:
    static LRESULT CALLBACK onHook(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD);
    static BOOL CALLBACK onThreadWindow(HWND window, LPARAM self);
    void note(HWND window);
    void answerShown();
    void answer(HWND window);

    std::vector<Answer> answers_;
    std::vector<HWND> ignored_;
    std::vector<HWND> noted_;     // waiting to show
    std::vector<HWND> answered_;
    size_t next_ = 0;
    int unexpected_ = 0;
    bool answering_ = false;
    HookHandle hook_;
    UINT_PTR timer_ = 0;
};

// Answers for the system's dialogs and message boxes.
namespace native {

// Types path into the file dialog's name box and confirms it; proposal, if
// given, receives what the name box showed before.
ModalAnswers::Answer ChooseFile(const std::string& path, std::string* proposal = nullptr);
ModalAnswers::Answer Cancel(std::string* proposal = nullptr);

struct BoxSeen {
    std::string text;
    std::string caption;
    bool firstIsDefault = false;
    bool ownerDisabled = false;
};
// Presses the message box's button with that identifier (IDYES, IDNO,
// IDOK) after noting what the box shows.
ModalAnswers::Answer PressButton(int button, BoxSeen* seen);

} // namespace native

#endif
