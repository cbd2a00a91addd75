#ifndef KUVRO_TESTS_GUI_VIEWERFIXTURE_H
#define KUVRO_TESTS_GUI_VIEWERFIXTURE_H

// The viewer's fixture on Qt's offscreen platform, with what the tests of
// Qt's own widgets need besides the driver: answers to the modal dialogs
// given as code, and drops of any mime data.

#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QDropEvent>
#include <QFileDialog>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include "QtAccess.h"
#include "ShellApi.h"
#include "ViewerTest.h"

// Answers the modal dialogs that open from now on, in order, one answer per
// dialog. A dialog beyond the answers is counted as unexpected and closed.
class ModalAnswers {
public:
    using Answer = std::function<void(QWidget*)>;

    explicit ModalAnswers(std::vector<Answer> answers = {}) : answers_(std::move(answers))
    {
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { poll(); });
        timer_.start(5);
    }
    size_t answered() const { return next_; }
    int unexpected() const { return unexpected_; }

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == last_ || !modal->isVisible())
            return;
        last_ = modal;
        if (next_ >= answers_.size()) {
            ++unexpected_;
            modal->close();
            return;
        }
        answers_[next_++](modal);
    }

    std::vector<Answer> answers_;
    size_t next_ = 0;
    int unexpected_ = 0;
    QPointer<QWidget> last_;
    QTimer timer_;
};

// Picks path in the file dialog and confirms it, as a user typing the name.
inline ModalAnswers::Answer chooseFile(const std::string& path)
{
    return [path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog == nullptr) {
            ADD_FAILURE() << "expected a file dialog";
            modal->close();
            return;
        }
        dialog->selectFile(QString::fromStdString(path));
        static_cast<QDialog*>(dialog)->accept();
    };
}

// Drags mime over the main window and drops it, offered as copy or move;
// returns whether the drop was taken and as what. Checks that the window
// offers to copy and releases the drop handle once.
inline Qt::DropAction DropOnWindow(TForm1* form, QMimeData& mime)
{
    const TDropHandleCounts before = DropHandleCounts();
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(QtWindow(form), &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    QDropEvent event(QPointF(100, 100), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(QtWindow(form), &event);
    const TDropHandleCounts after = DropHandleCounts();
    EXPECT_EQ(after.Created - before.Created, 1);
    EXPECT_EQ(after.Released - before.Released, 1) << "each drop handle is released exactly once";
    return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
}

#endif
