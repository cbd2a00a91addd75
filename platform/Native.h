#ifndef KUVRO_PLATFORM_NATIVE_H
#define KUVRO_PLATFORM_NATIVE_H

// What a toolkit backend provides (platform/qt/, platform/win32/).
//
// The components the windows use (TForm, TToolButton, TLabel, ...) and the
// building of a form from its layout rows (FormBuilder) are shared code.
// Each component holds one native part: an object of a backend class
// derived from one of the interfaces below. The shared code reaches the
// toolkit only through these interfaces, so a backend implements:
//   - every interface below. The window of a form (TNativeForm) makes the
//     controls placed directly on it; the containers (toolbar, main menu,
//     drop-down menu item, scroll box) make their own children. Each Add...
//     gets the component's layout row and makes one control at its place,
//     with its text, font and size; the shared code then sets Enabled,
//     Visible, Hint and glyphs through the part;
//   - the free functions at the end: the form's window, a bitmap, an image
//     list and the application's toolkit;
//   - the functions of ShellApi.h (dropped files: a drop reaches the form as
//     TForm::Dispatch with WM_DROPFILES and a drop handle) and WinApi.h
//     (the message box);
//   - PathLimits.h in the backend's include/ folder: kMaxPathBytes, the
//     size of the windows' buffers for one path name, terminator included.
// Conventions:
//   - Text is UTF-8; file names are the file system's bytes.
//   - A part that the user can click calls its OnClick (set by its
//     component) on the user-interface thread.
//   - The form's window owns every control; a part only refers to its
//     control. Parts are destroyed before the window (TForm frees its
//     components first), and a part must drop its callbacks when destroyed.
//   - Resource names (glyphs, icons) are plain names ("open", "MAINICON");
//     the backend finds them in its own resources.
//   - A window handle (HWND) is whatever identifies a window to the
//     backend's ShellApi and WinApi functions.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Classes.h"
#include "FormLayout.h"

class TForm;
class TOpenDialog;
class TNativeImageList;
class TNativeBitmap;
struct TBmpLayout;

// Anything the user clicks: a toolbar button, a menu command, a button.
class TNativeClickable {
public:
    virtual ~TNativeClickable() = default;
    std::function<void()> OnClick;
};

class TNativeToolButton : public TNativeClickable {
public:
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual std::string Hint() const = 0;
    virtual void SetHint(const std::string& hint) = 0;
    // Shows glyph index of images on the button.
    virtual void SetGlyph(const TNativeImageList& images, int index) = 0;
};

// A label sizes itself to its text.
class TNativeLabel {
public:
    virtual ~TNativeLabel() = default;
    virtual std::string Caption() const = 0;
    virtual void SetCaption(const std::string& caption) = 0;
};

class TNativeButton : public TNativeClickable {
public:
    virtual std::string Caption() const = 0;
    virtual void SetCaption(const std::string& caption) = 0;
};

// Draws a bitmap or an icon at its top-left corner.
class TNativeImage {
public:
    virtual ~TNativeImage() = default;
    // bitmap nullptr: nothing. autoSize: the control takes the bitmap's size.
    virtual void ShowBitmap(const TNativeBitmap* bitmap, bool autoSize) = 0;
    // The icon of that resource name, at the system's icon size.
    virtual void ShowIcon(const std::string& resource) = 0;
};

class TNativeToolBar {
public:
    virtual ~TNativeToolBar() = default;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    // The next item, left to right. A separator is a button never clicked.
    virtual std::unique_ptr<TNativeToolButton> AddButton(const TComponentDef& def) = 0;
    virtual std::unique_ptr<TNativeToolButton> AddSeparator(const TComponentDef& def) = 0;
    virtual std::unique_ptr<TNativeLabel> AddLabel(const TComponentDef& def) = 0;
};

// The area below the toolbar; it scrolls the image it holds.
class TNativeScrollBox {
public:
    virtual ~TNativeScrollBox() = default;
    virtual std::unique_ptr<TNativeImage> AddImage(const TComponentDef& def) = 0;
};

class TNativeMenuItem;

// The menu bar, or an item of it that holds a drop-down menu.
class TNativeMenu {
public:
    virtual ~TNativeMenu() = default;
    // An item of the menu bar opens a drop-down menu; an item of a drop-down
    // menu is a command.
    virtual std::unique_ptr<TNativeMenuItem> AddItem(const TComponentDef& def) = 0;
};

class TNativeMenuItem : public TNativeMenu, public TNativeClickable {
public:
    virtual std::string Caption() const = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
};

class TNativeFileDialog {
public:
    virtual ~TNativeFileDialog() = default;
    // Runs the dialog modally with dialog's Filter, FilterIndex, DefaultExt
    // and FileName; on a confirmed choice stores FileName and FilterIndex and
    // returns true. A save dialog does not ask about existing files.
    virtual bool Execute(TOpenDialog& dialog) = 0;
};

// The pixels of a picture, filled from a BMP file image.
class TNativeBitmap {
public:
    virtual ~TNativeBitmap() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool Empty() const = 0;
    // Takes the pixels of a checked BMP file image (see BmpLayout.h); bytes
    // holds layout.FileSize bytes at least. False when memory runs out; the
    // bitmap is then left as it was.
    virtual bool Assign(const TBmpLayout& layout, const uint8_t* bytes) = 0;
    virtual void Clear() = 0;
};

class TNativeImageList {
public:
    virtual ~TNativeImageList() = default;
    virtual int Count() const = 0;
};

// The top-level window of a form.
class TNativeForm {
public:
    virtual ~TNativeForm() = default;
    virtual HWND Handle() const = 0;
    virtual std::string Caption() const = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // As the user closing the frame: hides the window; closing the main
    // form's window ends the message loop.
    virtual void Close() = 0;
    // Shows the window with every other window of the application disabled
    // and returns, the window hidden, when EndModal is called. Closing the
    // frame meanwhile calls the form's Close().
    virtual void RunModal() = 0;
    virtual void EndModal() = 0;
    // The window's own handling of a message that the form's Dispatch passes
    // on. A backend that sends every message of the window through Dispatch
    // handles them here; one that sends only WM_DROPFILES has nothing to do.
    virtual void DefaultHandler(TMessage&) {}

    virtual std::unique_ptr<TNativeToolBar> AddToolBar(const TComponentDef& def) = 0;
    virtual std::unique_ptr<TNativeScrollBox> AddScrollBox(const TComponentDef& def) = 0;
    virtual std::unique_ptr<TNativeMenu> AddMainMenu(const TComponentDef& def) = 0;
    // Controls at their fixed place in the client area.
    virtual std::unique_ptr<TNativeLabel> AddLabel(const TComponentDef& def) = 0;
    virtual std::unique_ptr<TNativeImage> AddImage(const TComponentDef& def) = 0;
    virtual std::unique_ptr<TNativeButton> AddButton(const TComponentDef& def) = 0;
    // A file dialog owned by this window; saving: a save dialog.
    virtual std::unique_ptr<TNativeFileDialog> AddFileDialog(const TComponentDef& def, bool saving) = 0;
};

// The toolkit as a whole.
class TNativeApplication {
public:
    virtual ~TNativeApplication() = default;
    // Starts the toolkit: the toolkit's own dialogs in Japanese, the fonts
    // the layouts name, the application icon MAINICON.
    virtual void Start(const std::string& title) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    // Runs the message loop until the main window closes.
    virtual void RunLoop() = 0;
    // A modal error box over the active window.
    virtual void ShowError(const std::string& title, const std::string& text) = 0;
    // Closes the toolkit and frees what it holds; no window is left.
    virtual void Stop() = 0;
};

// The window of form, built with the settings of layout (caption, size,
// frame, font), still hidden and empty.
std::unique_ptr<TNativeForm> MakeNativeForm(TForm& form, const TFormDef& layout);
std::unique_ptr<TNativeBitmap> MakeNativeBitmap();
// resources: glyph resource names separated by spaces.
std::unique_ptr<TNativeImageList> MakeNativeImageList(const char* resources);
std::unique_ptr<TNativeApplication> MakeNativeApplication();

#endif
