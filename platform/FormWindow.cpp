/*
 * Routes the window's drag-and-drop and close events to the form: a drag is accepted only as a
 * copy of local files and only while the window accepts dropped files, and a drop becomes a
 * WM_DROPFILES message dispatched through Application->Guard. While OnModalClose is set, closing
 * the frame ends the modal run instead of closing.
 */
#include "FormWindow.h"

#include <QCloseEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include "Application.h"
#include "Form.h"
#include "ShellApi.h"
#include "WindowHandle.h"

namespace {

// The local files among the dropped items, in the file system's encoding.
std::vector<std::string> localFiles(const QMimeData* mime)
{
    std::vector<std::string> names;
    if (mime == nullptr || !mime->hasUrls())
        return names;
    for (const QUrl& url : mime->urls()) {
        if (!url.isLocalFile())
            continue;
        QString path = url.toLocalFile();
        // Trailing slashes are cut but a lone root stays; for example "/tmp/dir/" becomes
        // "/tmp/dir".
        while (path.size() > 1 && path.endsWith('/'))
            path.chop(1);
        names.push_back(QFile::encodeName(path).toStdString());
    }
    return names;
}

} // namespace

FormWindow::FormWindow(TForm* form) : form_(form)
{
}

// Drops are taken as copies only: the file manager must never delete the
// originals as it would after a move.
static void offerCopy(QWidget* window, QDragMoveEvent* event)
{
    if (AcceptsDroppedFiles(HandleOf(window)) && !localFiles(event->mimeData()).empty()
        && (event->possibleActions() & Qt::CopyAction)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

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
    // The checks of offerCopy are made again here, so a drop that does not meet them now is
    // ignored and sends no message.
    if (!AcceptsDroppedFiles(HandleOf(this)) || names.empty() || !(event->possibleActions() & Qt::CopyAction)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    TMessage message{WM_DROPFILES, reinterpret_cast<WPARAM>(CreateDropHandle(names)), 0, 0};
    Application->Guard([&] { form_->Dispatch(message); });
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    if (OnModalClose) {
        OnModalClose();
        // The close is ignored so the window stays; the modal run hides it as it ends.
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}
