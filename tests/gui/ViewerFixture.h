#ifndef KUVRO_TESTS_GUI_VIEWERFIXTURE_H
#define KUVRO_TESTS_GUI_VIEWERFIXTURE_H

// Starts the real main window and About box on Qt's offscreen platform and
// drives them as a user would: menu items, toolbar buttons, drops and
// answers to the modal dialogs they open.

#include <gtest/gtest.h>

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

#include "CommandTail.h"
#include "Kuvro.h"
#include "KuvroMain.h"
#include "NameBuffer.h"
#include "QtAccess.h"
#include "ShellApi.h"
#include "TPtrArray.h"
#include "TempDir.h"
#include "TimFixture.h"
#include "VerDialog.h"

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

class ViewerTest : public testing::Test {
protected:
    void TearDown() override { Application->FreeForms(); }

    // Starts the program with these command-line names.
    void start(const std::vector<std::string>& names = {})
    {
        arguments_ = names;
        pointers_.clear();
        for (std::string& name : arguments_)
            pointers_.push_back(name.data());
        CommandTail.Count = static_cast<int>(pointers_.size());
        CommandTail.Names = pointers_.data();
        Application->CreateForm(Form1);
        Application->CreateForm(Form2);
        form = Form1;
        form->Show();
        QApplication::processEvents();
    }

    std::string writeTim(const std::string& name, const fixture::Bytes& bytes)
    {
        const std::string path = dir / name;
        writeFile(path, bytes);
        return path;
    }
    // A small valid TIM whose width tells it apart from the others.
    std::string writeValid(const std::string& name, int16_t width = 4, int16_t height = 2)
    {
        return writeTim(name, fixture::tim16(width, height,
                                             std::vector<uint16_t>(static_cast<size_t>(width * height), 0x7FFF)));
    }
    std::string writeNotTim(const std::string& name) { return writeTim(name, fixture::Bytes(40, 0x55)); }

    std::string status() const { return form->Label1->Caption; }
    std::string entry(int32_t index) const
    {
        const uint8_t* bytes = form->FileList->GetAt(index);
        return bytes ? reinterpret_cast<const char*>(bytes) : "<none>";
    }
    int pictureWidth() const { return form->Image1->Picture->Bitmap->Width(); }
    int pictureHeight() const { return form->Image1->Picture->Bitmap->Height(); }

    // Drags mime over the window and drops it, offered as copy or move;
    // returns whether the drop was taken and as what.
    Qt::DropAction dropOnWindow(QMimeData& mime)
    {
        const TDropHandleCounts before = DropHandleCounts();
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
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

    // A menu item chosen from its menu.
    static void choose(TMenuItem* item)
    {
        QtAction(item)->trigger();
        QApplication::processEvents();
    }
    // A toolbar button clicked with the mouse; a disabled one takes no click.
    static void click(TToolButton* button)
    {
        QTest::mouseClick(QtButton(button), Qt::LeftButton);
        QApplication::processEvents();
    }

    TempDir dir;
    TForm1* form = nullptr;

private:
    std::vector<std::string> arguments_;
    std::vector<char*> pointers_;
};

#endif
