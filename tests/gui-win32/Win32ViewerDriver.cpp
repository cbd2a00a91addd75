// The viewer's driver on Win32: WM_COMMAND from the menu bar, mouse clicks
// on the toolbar, WM_DROPFILES with a drop handle as the shell builds it,
// modal windows answered from a hook and a timer inside their own message
// loop, and the windows read back through the system.

#include "ViewerFixture.h"

namespace {

// The file dialog's type box (cmb1): its entries and the one chosen.
void readFilters(HWND dialog, FileDialogSeen& seen)
{
    // The type box is found by its control ID within the dialog.
    HWND types = GetDlgItem(dialog, 0x470);
    const LRESULT count = SendMessageW(types, CB_GETCOUNT, 0, 0);
    // Entries are read by index, in list order, into a 128-character buffer each.
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t entry[128] = {};
        SendMessageW(types, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(entry));
        seen.filters.push_back(driver::Narrow(entry));
    }
    // The chosen filter is the text the combo box shows, not an index.
    seen.filterChosen = driver::TextOf(types);
}

// Maps the test's button to the dialog result ID that PressButton clicks. Ok, and any value
// outside the enum, gives IDOK.
int win32Button(BoxButton button)
{
    switch (button) {
    case BoxButton::Yes:
        return IDYES;
    case BoxButton::No:
        return IDNO;
    case BoxButton::Ok:
        break;
    }
    return IDOK;
}

// Turns the platform-neutral answers into handlers that each act on a modal window's HWND. It
// hands them, together with the main window's handle, to ModalAnswers, whose two counts answered
// and unexpected pass straight through.
class Win32ModalScript : public ModalScript {
public:
    Win32ModalScript(TForm1* form, std::vector<ModalAnswer> answers)
        : answers_(toWin32(form, std::move(answers)), {Win32Window(form)})
    {
    }
    size_t answered() const override { return answers_.answered(); }
    int unexpected() const override { return answers_.unexpected(); }

private:
    // Builds one handler. Each branch writes what it saw back through the answer's pointers, so
    // the records those pointers reach must outlive the script.
    static ModalAnswers::Answer toWin32(TForm1* form, const ModalAnswer& answer)
    {
        // Points into the dialog record only when the test supplied one; otherwise the native
        // handlers get a null nameBox.
        std::string* nameBox = answer.dialog != nullptr ? &answer.dialog->nameBox : nullptr;
        switch (answer.kind) {
        case ModalAnswer::Kind::ChooseFile:
        case ModalAnswer::Kind::Cancel:
            // Open and save dialogs share this handler. The captured answer is a copy, but its
            // dialog pointer still reaches the test's record.
            return [form, answer, nameBox](HWND dialog) {
                // The name the command handed to the dialog; the dialog
                // opens in its folder and shows the rest in the name box.
                if (answer.dialog != nullptr) {
                    // The proposal is SaveDialog1's FileName at the moment the dialog is answered.
                    answer.dialog->proposal = form->SaveDialog1->FileName;
                    readFilters(dialog, *answer.dialog);
                }
                // The dialog is recorded before it is answered, because cancelling or choosing
                // closes the dialog, after which its type box can no longer be read.
                if (answer.kind == ModalAnswer::Kind::Cancel)
                    native::Cancel(nameBox)(dialog);
                else
                    native::ChooseFile(answer.path, nameBox)(dialog);
            };
        case ModalAnswer::Kind::Press:
            // For message boxes, PressButton fills BoxSeen as it presses, and the four fields are
            // then copied into the test's box record, with ownerDisabled reported as ownerBlocked.
            return [answer](HWND box) {
                native::BoxSeen seen;
                native::PressButton(win32Button(answer.button), &seen)(box);
                answer.box->text = seen.text;
                answer.box->caption = seen.caption;
                answer.box->firstIsDefault = seen.firstIsDefault;
                answer.box->ownerBlocked = seen.ownerDisabled;
            };
        case ModalAnswer::Kind::CloseAbout:
            break;
        }
        // CloseAbout falls out of the switch to this handler. It records Form2's state before
        // clicking BitBtn1, since the click would change what is recorded.
        return [form, answer](HWND modal) {
            HWND box = Win32Window(Form2);
            HWND close = Win32Window(Form2->BitBtn1);
            // Counts as shown only when the modal window handed in is Form2's own window and it is
            // visible.
            answer.about->shown = modal == box && IsWindowVisible(box);
            answer.about->ownerBlocked = !IsWindowEnabled(Win32Window(form));
            answer.about->closeFocused = GetFocus() == close;
            driver::ClickButton(close);
        };
    }
    // Converts the answers in the given order, one handler per answer.
    static std::vector<ModalAnswers::Answer> toWin32(TForm1* form, std::vector<ModalAnswer> answers)
    {
        std::vector<ModalAnswers::Answer> win32;
        for (const ModalAnswer& answer : answers)
            win32.push_back(toWin32(form, answer));
        return win32;
    }

    ModalAnswers answers_;
};

class Win32ViewerDriver : public ViewerDriver {
public:
    // The form is kept for every later call. The queue is pumped so that messages posted during
    // start-up are handled before the test looks at anything.
    void started(TForm1* form) override
    {
        form_ = form;
        settle();
    }
    void settle() override { driver::PumpMessages(); }
    char separator() const override { return '\\'; }

    void choose(TMenuItem* item) override
    {
        // Fails the test, naming the item, when the item is missing from the menu bar or grayed;
        // nothing is sent in that case.
        EXPECT_TRUE(driver::ChooseMenuCommand(window(), Win32Command(item))) << item->Name << " is not in the menu";
    }
    void click(TToolButton* button) override
    {
        driver::ClickToolButton(Win32Window(form_->ToolBar1), Win32Command(button));
    }
    // A drop handle in the shell's layout (DROPFILES and the names in
    // UTF-16, in movable global memory) sent with WM_DROPFILES.
    void drop(const std::vector<std::string>& paths) override
    {
        // Drop handles are counted around the send. Exactly one must be created and one released,
        // which catches a handle kept or released twice.
        const TDropHandleCounts before = DropHandleCounts();
        HDROP handle = CreateDropHandle(paths);
        // A window procedure returns zero from WM_DROPFILES when it has processed the message.
        EXPECT_EQ(driver::SendDrop(window(), handle), 0);
        const TDropHandleCounts after = DropHandleCounts();
        EXPECT_EQ(after.Created - before.Created, 1);
        EXPECT_EQ(after.Released - before.Released, 1) << "each drop handle is released exactly once";
    }
    std::unique_ptr<ModalScript> answer(std::vector<ModalAnswer> answers) override
    {
        return std::make_unique<Win32ModalScript>(form_, std::move(answers));
    }

    std::string title() override { return driver::TextOf(window()); }
    std::string statusLine() override { return driver::TextOf(Win32Window(form_->Label1)); }
    bool statusLineShown() override { return IsWindowVisible(Win32Window(form_->Label1)) != FALSE; }
    bool toolbarShown() override { return IsWindowVisible(Win32Window(form_->ToolBar1)) != FALSE; }
    bool mainWindowShown() override { return IsWindowVisible(window()) != FALSE; }
    bool mainWindowEnabled() override { return IsWindowEnabled(window()) != FALSE; }
    bool aboutBoxShown() override { return IsWindowVisible(Win32Window(Form2)) != FALSE; }
    bool buttonEnabled(TToolButton* button) override
    {
        return SendMessageW(Win32Window(form_->ToolBar1), TB_ISBUTTONENABLED, Win32Command(button), 0) != 0;
    }
    bool menuItemEnabled(TMenuItem* item) override
    {
        const UINT state = GetMenuState(GetMenu(window()), Win32Command(item), MF_BYCOMMAND);
        // GetMenuState returns -1 for a command that is not in the menu, and that counts as
        // disabled here, as do the gray and disabled flags.
        return state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) == 0;
    }
    int scrollBoxTop() override
    {
        RECT box;
        GetWindowRect(Win32Window(form_->ScrollBox1), &box);
        // Mapped into the main window's client coordinates, so the returned top is an offset
        // within the form's client area.
        MapWindowPoints(nullptr, window(), reinterpret_cast<POINT*>(&box), 2);
        return box.top;
    }
    Place picturePlace() override
    {
        RECT picture;
        GetWindowRect(Win32Window(form_->Image1), &picture);
        // Relative to the scroll box's client area, the same mapping StartupTest uses.
        MapWindowPoints(nullptr, Win32Window(form_->ScrollBox1), reinterpret_cast<POINT*>(&picture), 2);
        return {picture.left, picture.top, picture.right, picture.bottom};
    }
    ShownPixels picturePixels() override
    {
        // Read through CaptureClient, so the pixels are what Image1 paints, as 0xRRGGBB values.
        const driver::Pixels painted = driver::CaptureClient(Win32Window(form_->Image1));
        return {painted.width, painted.height, painted.rgb};
    }

private:
    HWND window() const { return Win32Window(form_); }

    TForm1* form_ = nullptr;
};

} // namespace

// Supplies this Win32 driver wherever a ViewerDriver is asked for.
std::unique_ptr<ViewerDriver> MakeViewerDriver()
{
    return std::make_unique<Win32ViewerDriver>();
}
