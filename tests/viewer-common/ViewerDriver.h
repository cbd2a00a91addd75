#ifndef KUVRO_TESTS_VIEWER_COMMON_VIEWERDRIVER_H
#define KUVRO_TESTS_VIEWER_COMMON_VIEWERDRIVER_H

// What the viewer's tests and benchmarks do to the real windows and read
// back from them, whatever toolkit draws them: the Qt fixture drives Qt's
// widgets, the Win32 fixture sends the system's messages. The components
// (menu items, toolbar buttons) are named as the layout names them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TForm1;
class TMenuItem;
class TToolButton;

// The colours of the picture as the window paints it, row by row from the
// top.
struct ShownPixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb;  // 0xRRGGBB
    uint32_t at(int x, int y) const { return rgb[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
};

// What a message box showed before it was answered.
struct BoxSeen {
    std::string text;
    std::string caption;
    bool firstIsDefault = false;  // Yes (or OK) takes Enter
    bool ownerBlocked = false;    // modal over the main window
};

// What a file dialog showed before it was answered: the full name the
// command proposed, the name box's text, and the entries of the file type
// box with the one chosen.
struct FileDialogSeen {
    std::string proposal;
    std::string nameBox;
    std::vector<std::string> filters;
    std::string filterChosen;
};

// What the About box showed while it was up.
struct AboutSeen {
    bool shown = false;         // the About box, visible
    bool ownerBlocked = false;  // modal over the main window
    bool closeFocused = false;  // the close button has the keyboard
};

enum class BoxButton { Yes, No, Ok };

// One answer to a modal window; see the makers in namespace answer.
struct ModalAnswer {
    enum class Kind { ChooseFile, Cancel, Press, CloseAbout };
    Kind kind;
    std::string path;
    BoxButton button = BoxButton::Ok;
    FileDialogSeen* dialog = nullptr;
    BoxSeen* box = nullptr;
    AboutSeen* about = nullptr;
};

namespace answer {

// Types path into the file dialog's name box and confirms it.
inline ModalAnswer ChooseFile(const std::string& path, FileDialogSeen* seen = nullptr)
{
    return {ModalAnswer::Kind::ChooseFile, path, BoxButton::Ok, seen, nullptr, nullptr};
}
// Cancels the dialog.
inline ModalAnswer Cancel(FileDialogSeen* seen = nullptr)
{
    return {ModalAnswer::Kind::Cancel, "", BoxButton::Ok, seen, nullptr, nullptr};
}
// Presses the message box's button after noting what the box shows.
inline ModalAnswer Press(BoxButton button, BoxSeen* seen)
{
    return {ModalAnswer::Kind::Press, "", button, nullptr, seen, nullptr};
}
// Clicks the About box's close button after noting how it shows.
inline ModalAnswer CloseAbout(AboutSeen* seen)
{
    return {ModalAnswer::Kind::CloseAbout, "", BoxButton::Ok, nullptr, nullptr, seen};
}

} // namespace answer

// Answers the modal windows that open while it lives, in order, one answer
// each; a window beyond the answers is counted as unexpected and closed.
class ModalScript {
public:
    virtual ~ModalScript() = default;
    virtual size_t answered() const = 0;
    virtual int unexpected() const = 0;
};

class ViewerDriver {
public:
    virtual ~ViewerDriver() = default;

    // The forms were created and the main window shown: let it settle.
    virtual void started(TForm1* form) = 0;
    // Handles what is waiting (paints, posted messages).
    virtual void settle() = 0;
    // The character that separates folders in the names the viewer gets.
    virtual char separator() const = 0;

    // A menu item chosen from its menu; a toolbar button clicked with the
    // mouse (a disabled one takes no click).
    virtual void choose(TMenuItem* item) = 0;
    virtual void click(TToolButton* button) = 0;
    // Files dropped onto the main window as a file manager drops them;
    // checks that the window took them and released the drop.
    virtual void drop(const std::vector<std::string>& paths) = 0;
    // Answers the modal windows that open from now on.
    virtual std::unique_ptr<ModalScript> answer(std::vector<ModalAnswer> answers) = 0;

    // What the windows show.
    virtual std::string title() = 0;
    virtual std::string statusLine() = 0;
    virtual bool statusLineShown() = 0;
    virtual bool toolbarShown() = 0;
    virtual bool mainWindowShown() = 0;
    // The main window takes input: no modal window over it.
    virtual bool mainWindowEnabled() = 0;
    virtual bool aboutBoxShown() = 0;
    virtual bool buttonEnabled(TToolButton* button) = 0;
    virtual bool menuItemEnabled(TMenuItem* item) = 0;
    // The top of the picture's scroll box below the menu bar.
    virtual int scrollBoxTop() = 0;
    // Where the picture control sits in its scroll box: left, top, right, bottom.
    struct Place {
        int left, top, right, bottom;
    };
    virtual Place picturePlace() = 0;
    // The picture control's pixels as it paints them.
    virtual ShownPixels picturePixels() = 0;
};

// The driver of the toolkit the test program is built for.
std::unique_ptr<ViewerDriver> MakeViewerDriver();

#endif
