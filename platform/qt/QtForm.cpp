/*
 * Drops and closes of a form's window reach the form through FormWindow, and QtForm builds that
 * window from the layout and makes its controls. A drag is offered a copy only while the window is
 * marked to accept dropped files and the drag holds local files; a drop then becomes a
 * WM_DROPFILES message carrying a new drop handle, dispatched to the form. QtForm owns the window
 * and makes each control inside it: labels, images and buttons on a shared central widget, a
 * scroll area that becomes the central widget, a menu bar and a toolbar. RunModal runs a local
 * event loop that EndModal quits, and a close request during that loop goes to the form's Close
 * instead.
 */
#include "QtForm.h"

#include <QCloseEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>

#include "Fonts.h"
#include "Form.h"
#include "HandlerRunner.h"
#include "QtControls.h"
#include "QtFileDialog.h"
#include "QtGraphics.h"
#include "QtText.h"
#include "ShellApi.h"
#include "UriList.h"
#include "WindowHandle.h"

namespace {

// The local files among the dropped items, in the file system's encoding.
std::vector<std::string> localFiles(const QMimeData* mime)
{
    // A drag with no mime data offers no files.
    if (mime == nullptr)
        return {};
    return LocalFilesOfUriList(mime->data(QStringLiteral("text/uri-list")));
}

// Drops are taken as copies only: the file manager must never delete the
// originals as it would after a move.
void offerCopy(QWidget* window, QDragMoveEvent* event)
{
    // All three checks run on every enter and move; the source must allow copying because the drop
    // action is forced to copy.
    if (AcceptsDroppedFiles(HandleOf(window)) && !localFiles(event->mimeData()).empty()
        && (event->possibleActions() & Qt::CopyAction)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace

void FormWindow::dragEnterEvent(QDragEnterEvent* event)
{
    offerCopy(this, event);
}

void FormWindow::dragMoveEvent(QDragMoveEvent* event)
{
    offerCopy(this, event);
}

void FormWindow::dropEvent(QDropEvent* event)
{
    const std::vector<std::string> names = localFiles(event->mimeData());
    // The checks are repeated at drop time, since the accept flag or the source's actions may have
    // changed since the last move.
    if (!AcceptsDroppedFiles(HandleOf(this)) || names.empty() || !(event->possibleActions() & Qt::CopyAction)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The new handle travels as the WPARAM; only DragFinish frees it and counts it released, and
    // until then DragQueryFileA finds it in the live set.
    TMessage message{WM_DROPFILES, reinterpret_cast<WPARAM>(CreateDropHandle(names)), 0, 0};
    RunGuarded([&] { form_.Dispatch(message); });
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    // During a modal run the close request is refused and handed to the form's Close, so the
    // window stays open while the loop runs.
    if (modalLoop != nullptr) {
        event->ignore();
        form_.Close();
        return;
    }
    QMainWindow::closeEvent(event);
}

// The window is created here and deleted in the destructor.
QtForm::QtForm(TForm& form, const TFormDef& layout) : window(new FormWindow(form))
{
    window->setWindowTitle(toQString(layout.Caption));
    window->setFont(FontOf(layout.Font, window->font()));
    window->setContextMenuPolicy(Qt::NoContextMenu);
    // Without a system menu only the title bar is kept, so the close, minimise and maximise
    // buttons are left out.
    if (!layout.SystemMenu)
        window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Qt's window size leaves the frame out, so a size given for the whole
    // window and one given for the client area are set alike.
    if (layout.BorderStyle == TBorderStyle::bsSingle)
        window->setFixedSize(layout.Width, layout.Height);
    else
        window->resize(layout.Width, layout.Height);
}

QtForm::~QtForm()
{
    // Deleting the window also deletes the child widgets it owns, which the control parts only
    // point to.
    delete window;
}

HWND QtForm::Handle() const
{
    return HandleOf(window);
}

std::string QtForm::Caption() const
{
    return fromQString(window->windowTitle());
}

void QtForm::SetCaption(const std::string& caption)
{
    window->setWindowTitle(toQString(caption));
}

void QtForm::Show()
{
    // Raising and activating bring an already shown window to the front and give it focus.
    window->show();
    window->raise();
    window->activateWindow();
}

void QtForm::Hide()
{
    window->hide();
}

void QtForm::Close()
{
    window->close();
}

void QtForm::RunModal()
{
    // The window holds the loop while it runs so that closeEvent and EndModal can reach it.
    QEventLoop loop;
    window->modalLoop = &loop;
    window->setWindowModality(Qt::ApplicationModal);
    Show();
    loop.exec(QEventLoop::DialogExec);
    // Cleared as soon as the loop returns, so a later close closes the window normally.
    window->modalLoop = nullptr;
    // Hidden first: Qt forgets a modal window only while it is modal.
    window->hide();
    window->setWindowModality(Qt::NonModal);
}

void QtForm::EndModal()
{
    // Outside a modal run EndModal does nothing.
    if (window->modalLoop != nullptr)
        window->modalLoop->quit();
}

// The plain area that holds controls placed at fixed spots.
QWidget* QtForm::clientArea()
{
    // Made on first use; every later label, image and button is placed on the same widget.
    QWidget* central = window->centralWidget();
    if (central == nullptr) {
        central = new QWidget;
        window->setCentralWidget(central);
    }
    return central;
}

void QtForm::place(QWidget* widget, const TComponentDef& def)
{
    widget->setFont(FontOf(def.Font, window->font()));
    widget->move(def.Left, def.Top);
    // A Width of 0 or less sizes the widget to its contents, e.g. Width 0 and Height 20 let
    // adjustSize choose the width and then fix the height at 20.
    if (def.Width > 0)
        widget->resize(def.Width, def.Height);
    else
        widget->adjustSize();
    if (def.Height > 0)
        widget->setFixedHeight(def.Height);
}

std::unique_ptr<TNativeToolBar> QtForm::AddToolBar(const TComponentDef&)
{
    return std::make_unique<QtToolBar>(window);
}

std::unique_ptr<TNativeScrollBox> QtForm::AddScrollBox(const TComponentDef&)
{
    auto* area = new QScrollArea;
    // Not resizable, so the inner widget keeps its own size and a picture larger than the view
    // scrolls.
    area->setWidgetResizable(false);
    area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    window->setCentralWidget(area);
    return std::make_unique<QtScrollBox>(area);
}

std::unique_ptr<TNativeMenu> QtForm::AddMainMenu(const TComponentDef&)
{
    auto* bar = new QMenuBar;
    window->setMenuBar(bar);
    return std::make_unique<QtMainMenu>(bar);
}

std::unique_ptr<TNativeLabel> QtForm::AddLabel(const TComponentDef& def)
{
    auto* label = new QLabel(toQString(def.Text), clientArea());
    label->setFocusPolicy(Qt::NoFocus);
    place(label, def);
    return std::make_unique<QtLabel>(label);
}

std::unique_ptr<TNativeImage> QtForm::AddImage(const TComponentDef& def)
{
    auto image = std::make_unique<QtImage>(clientArea());
    place(image->view, def);
    return image;
}

std::unique_ptr<TNativeButton> QtForm::AddButton(const TComponentDef& def)
{
    auto* button = new QPushButton(toQString(def.Text), clientArea());
    // Neither default nor auto-default, so pressing Enter in the window does not press the button.
    button->setAutoDefault(false);
    button->setDefault(false);
    place(button, def);
    return std::make_unique<QtButton>(button);
}

std::unique_ptr<TNativeFileDialog> QtForm::AddFileDialog(const TComponentDef&, bool saving)
{
    // The form's window is the dialog's parent, so the dialog opens over the form.
    return std::make_unique<QtFileDialog>(window, saving);
}

std::unique_ptr<TNativeForm> MakeNativeForm(TForm& form, const TFormDef& layout)
{
    return std::make_unique<QtForm>(form, layout);
}
