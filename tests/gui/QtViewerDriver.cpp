// The viewer's driver on Qt: menu actions triggered, toolbar buttons
// clicked with the mouse, drops as mime data, modal dialogs answered from a
// timer inside their own event loop, and the widgets read back.

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>

#include "ViewerFixture.h"

namespace {

// Turns the driver's button into Qt's. Ok leaves the switch through break, so Ok and any value
// that is neither Yes nor No give QMessageBox::Ok.
QMessageBox::StandardButton qtButton(BoxButton button)
{
    switch (button) {
    case BoxButton::Yes:
        return QMessageBox::Yes;
    case BoxButton::No:
        return QMessageBox::No;
    case BoxButton::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// Before answering, records what the dialog offers: its first selected file, the name box text,
// every type filter and the filter chosen. The name box and filter list are found by Qt's child
// object names, and a child that is missing leaves its field untouched.
void answerFileDialog(const ModalAnswer& answer, QWidget* modal)
{
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (dialog == nullptr) {
        ADD_FAILURE() << "expected a file dialog";
        modal->close();
        return;
    }
    if (answer.dialog != nullptr) {
        answer.dialog->proposal = dialog->selectedFiles().value(0).toStdString();
        if (auto* box = dialog->findChild<QLineEdit*>("fileNameEdit"))
            answer.dialog->nameBox = box->text().toStdString();
        if (auto* types = dialog->findChild<QComboBox*>("fileTypeCombo")) {
            for (int i = 0; i < types->count(); ++i)
                answer.dialog->filters.push_back(types->itemText(i).toStdString());
            answer.dialog->filterChosen = types->currentText().toStdString();
        }
    }
    if (answer.kind == ModalAnswer::Kind::Cancel) {
        dialog->reject();
        return;
    }
    dialog->selectFile(QString::fromStdString(answer.path));
    // Called through QDialog, where accept is public. Being virtual, it still runs the file
    // dialog's own accept.
    static_cast<QDialog*>(dialog)->accept();
}

void answerBox(const ModalAnswer& answer, QWidget* modal)
{
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr) {
        ADD_FAILURE() << "expected a message box";
        modal->close();
        return;
    }
    // Press answers must carry a box record; it is used without a null check.
    BoxSeen& seen = *answer.box;
    seen.text = box->text().toStdString();
    seen.caption = box->windowTitle().toStdString();
    auto* byDefault = static_cast<QAbstractButton*>(box->defaultButton());
    // Yes counts as first when the box has it, otherwise Ok. A Yes/No box whose default is Yes
    // gives true, and so does a box with only Ok and no named default, through the one-button rule
    // below.
    QAbstractButton* first = box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes) : box->button(QMessageBox::Ok);
    // A box with one button presses it on Enter without naming it the default.
    seen.firstIsDefault = byDefault != nullptr ? byDefault == first : box->buttons().size() == 1;
    // True only for a modal box that also has a parent window.
    seen.ownerBlocked = box->isModal() && box->parentWidget() != nullptr;
    QAbstractButton* pressed = box->button(qtButton(answer.button));
    if (pressed == nullptr) {
        ADD_FAILURE() << "the box has no such button: " << seen.text;
        // Falls back to the first button so that, after the failure is reported, a press still
        // ends the box's loop.
        pressed = box->buttons().value(0);
    }
    pressed->click();
}

// Needs answer.about to be set. Checks that the modal is Form2's window and visible, waits up to
// one second for it to become active, and ignores a timeout. It then clicks the close button as a
// real mouse press would.
void answerAbout(const ModalAnswer& answer, QWidget* modal)
{
    QWidget* box = QtWindow(Form2);
    QWidget* close = QtWidget(Form2->BitBtn1);
    answer.about->shown = modal == box && box->isVisible();
    answer.about->ownerBlocked = modal->isModal();
    // The button that takes the keyboard whenever the box is active; the
    // first time, Qt names it once the box has been activated.
    static_cast<void>(QTest::qWaitForWindowActive(box, 1000));
    answer.about->closeFocused = box->focusWidget() == close;
    QTest::mouseClick(close, Qt::LeftButton);
}

class QtModalScript : public ModalScript {
public:
    // Each lambda holds its own copy of a ModalAnswer, but that copy still points at the caller's
    // dialog, box and about records. Those records must outlive the script.
    explicit QtModalScript(std::vector<ModalAnswer> answers) : answers_(toQt(std::move(answers))) {}
    size_t answered() const override { return answers_.answered(); }
    int unexpected() const override { return answers_.unexpected(); }

private:
    static std::vector<ModalAnswers::Answer> toQt(std::vector<ModalAnswer> answers)
    {
        std::vector<ModalAnswers::Answer> qt;
        for (ModalAnswer& answer : answers)
            qt.push_back([answer](QWidget* modal) {
                // Chooses the answer by kind. ChooseFile and Cancel share the file dialog path,
                // which checks the kind again to decide between accept and reject.
                switch (answer.kind) {
                case ModalAnswer::Kind::ChooseFile:
                case ModalAnswer::Kind::Cancel:
                    answerFileDialog(answer, modal);
                    break;
                case ModalAnswer::Kind::Press:
                    answerBox(answer, modal);
                    break;
                case ModalAnswer::Kind::CloseAbout:
                    answerAbout(answer, modal);
                    break;
                }
            });
        return qt;
    }

    ModalAnswers answers_;
};

// Every action ends with settle, which runs pending events, so what is read back afterwards
// reflects that action.
class QtViewerDriver : public ViewerDriver {
public:
    // Every read-back and drop goes through form_, so started must come before them.
    void started(TForm1* form) override
    {
        form_ = form;
        settle();
    }
    void settle() override { QApplication::processEvents(); }
    char separator() const override { return '/'; }

    void choose(TMenuItem* item) override
    {
        QtAction(item)->trigger();
        settle();
    }
    void click(TToolButton* button) override
    {
        QTest::mouseClick(QtButton(button), Qt::LeftButton);
        settle();
    }
    // Turns each path into a local file URL. The window must take the drop as a copy; any other
    // action fails the check.
    void drop(const std::vector<std::string>& paths) override
    {
        QMimeData mime;
        QList<QUrl> urls;
        for (const std::string& path : paths)
            urls << QUrl::fromLocalFile(QString::fromStdString(path));
        mime.setUrls(urls);
        EXPECT_EQ(DropOnWindow(form_, mime), Qt::CopyAction);
        settle();
    }
    std::unique_ptr<ModalScript> answer(std::vector<ModalAnswer> answers) override
    {
        return std::make_unique<QtModalScript>(std::move(answers));
    }

    std::string title() override { return QtWindow(form_)->windowTitle().toStdString(); }
    std::string statusLine() override { return QtWidget(form_->Label1)->text().toStdString(); }
    bool statusLineShown() override { return QtWidget(form_->Label1)->isVisible(); }
    bool toolbarShown() override { return QtButton(form_->ToolButton1)->isVisible(); }
    bool mainWindowShown() override
    {
        // A fixed wait lets a close queued on the event loop run before visibility is read.
        QTest::qWait(30);  // the window closes from the event loop
        return QtWindow(form_)->isVisible();
    }
    bool mainWindowEnabled() override
    {
        // Counts as enabled only when no modal widget is active, even if the window itself is
        // enabled.
        return QtWindow(form_)->isEnabled() && QApplication::activeModalWidget() == nullptr;
    }
    bool aboutBoxShown() override { return QtWindow(Form2)->isVisible(); }
    bool buttonEnabled(TToolButton* button) override { return QtButton(button)->isEnabled(); }
    bool menuItemEnabled(TMenuItem* item) override { return QtAction(item)->isEnabled(); }
    // Gives the scroll box's top in window coordinates minus the menu bar's height. For example, a
    // box at y 60 under a 20-pixel menu bar gives 40.
    int scrollBoxTop() override
    {
        QMainWindow* window = QtWindow(form_);
        const int menuBar = window->menuWidget() != nullptr ? window->menuWidget()->height() : 0;
        return QtWidget(form_->ScrollBox1)->mapTo(window, QPoint(0, 0)).y() - menuBar;
    }
    Place picturePlace() override
    {
        const QRect place = QtWidget(form_->Image1)->geometry();
        // QRect's right and bottom are inclusive, so adding 1 gives exclusive edges. A
        // 75-pixel-wide image at x 8 has right() 82 and gives 83.
        return {place.left(), place.top(), place.right() + 1, place.bottom() + 1};
    }
    ShownPixels picturePixels() override
    {
        const QImage painted = QtWidget(form_->Image1)->grab().toImage();
        ShownPixels pixels;
        pixels.width = painted.width();
        pixels.height = painted.height();
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
                pixels.rgb.push_back(painted.pixel(x, y) & 0xFFFFFFu);
        return pixels;
    }

private:
    TForm1* form_ = nullptr;
};

} // namespace

std::unique_ptr<ViewerDriver> MakeViewerDriver()
{
    return std::make_unique<QtViewerDriver>();
}
