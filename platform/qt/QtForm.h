#ifndef KUVRO_PLATFORM_QT_QTFORM_H
#define KUVRO_PLATFORM_QT_QTFORM_H

// The Qt part of a form: a main window that turns dropped local files into
// a drop handle and WM_DROPFILES through the form's Dispatch, runs the form
// modally, and makes the controls placed on it.

#include <QMainWindow>

#include "Native.h"

class QEventLoop;

class FormWindow : public QMainWindow {
public:
    explicit FormWindow(TForm& form) : form_(form) {}
    // Set while the form runs modally.
    QEventLoop* modalLoop = nullptr;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TForm& form_;
};

class QtForm : public TNativeForm {
public:
    QtForm(TForm& form, const TFormDef& layout);
    ~QtForm() override;
    // One object to a window.
    QtForm(const QtForm&) = delete;
    QtForm& operator=(const QtForm&) = delete;

    HWND Handle() const override;
    std::string Caption() const override;
    void SetCaption(const std::string& caption) override;
    void Show() override;
    void Hide() override;
    void Close() override;
    void RunModal() override;
    void EndModal() override;

    std::unique_ptr<TNativeToolBar> AddToolBar(const TComponentDef& def) override;
    std::unique_ptr<TNativeScrollBox> AddScrollBox(const TComponentDef& def) override;
    std::unique_ptr<TNativeMenu> AddMainMenu(const TComponentDef& def) override;
    std::unique_ptr<TNativeLabel> AddLabel(const TComponentDef& def) override;
    std::unique_ptr<TNativeImage> AddImage(const TComponentDef& def) override;
    std::unique_ptr<TNativeButton> AddButton(const TComponentDef& def) override;
    std::unique_ptr<TNativeFileDialog> AddFileDialog(const TComponentDef& def, bool saving) override;

    FormWindow* const window;

private:
    QWidget* clientArea();
    void place(QWidget* widget, const TComponentDef& def);
};

#endif
