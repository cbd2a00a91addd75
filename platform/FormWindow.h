#ifndef KUVRO_PLATFORM_FORMWINDOW_H
#define KUVRO_PLATFORM_FORMWINDOW_H

// The top-level widget behind a TForm: turns dropped local files into a
// drop handle and WM_DROPFILES through the form's Dispatch, and ends a
// modal run when the window is closed.

#include <functional>

#include <QMainWindow>

class TForm;

class FormWindow : public QMainWindow {
public:
    explicit FormWindow(TForm* form);
    // Set while the form runs modally; closing the window then ends the run.
    std::function<void()> OnModalClose;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TForm* form_;
};

#endif
