#ifndef KUVRO_PLATFORM_QT_QTCONTROLS_H
#define KUVRO_PLATFORM_QT_QTCONTROLS_H

// The Qt parts of the controls: toolbar and its buttons, labels, push
// buttons, scroll box, menu bar and menu items. Each part refers to its
// widget or action, which the form's window owns; the connections of a
// part end with the part (its context object).

#include <memory>

#include <QObject>
#include <QSize>
#include <QString>

#include "Native.h"

class QAction;
class LineLabel;
class QLabel;
class QMainWindow;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollArea;
class QToolBar;
class QToolButton;
class QWidget;

class QtToolButton : public TNativeToolButton {
public:
    explicit QtToolButton(QAction* action);
    bool Enabled() const override;
    void SetEnabled(bool enabled) override;
    std::string Hint() const override;
    void SetHint(const std::string& hint) override;
    void SetGlyph(const TNativeImageList& images, int index) override;

    QAction* const action;
    // The button widget on the toolbar; nullptr for a separator.
    QToolButton* Button() const;

private:
    QObject context_;
};

class QtToolBar : public TNativeToolBar {
public:
    explicit QtToolBar(QMainWindow* window);
    // One object to a widget.
    QtToolBar(const QtToolBar&) = delete;
    QtToolBar& operator=(const QtToolBar&) = delete;
    bool Visible() const override;
    void SetVisible(bool visible) override;
    std::unique_ptr<TNativeToolButton> AddButton(const TComponentDef& def) override;
    std::unique_ptr<TNativeToolButton> AddSeparator(const TComponentDef& def) override;
    std::unique_ptr<TNativeLabel> AddLabel(const TComponentDef& def) override;

    QToolBar* const bar;
};

class QtLabel : public TNativeLabel {
public:
    // line: the same label when it is a LineLabel.
    explicit QtLabel(QLabel* label, LineLabel* line = nullptr);
    ~QtLabel() override;
    std::string Caption() const override;
    void SetCaption(const std::string& caption) override;

    QLabel* const label;

private:
    std::string caption_;  // the bytes given, which the label may show decoded
    int lowest_;           // the heights the label was given
    int highest_;
    QSize measure(const QString& text);  // QLabel's size hint for text in the label's settings

    LineLabel* line_;
    std::unique_ptr<QLabel> measure_;  // measures texts in the label's font
};

class QtButton : public TNativeButton {
public:
    explicit QtButton(QPushButton* button);
    std::string Caption() const override;
    void SetCaption(const std::string& caption) override;

    QPushButton* const button;

private:
    QObject context_;
};

class QtScrollBox : public TNativeScrollBox {
public:
    explicit QtScrollBox(QScrollArea* area);
    std::unique_ptr<TNativeImage> AddImage(const TComponentDef& def) override;

    QScrollArea* const area;
};

class QtMainMenu : public TNativeMenu {
public:
    explicit QtMainMenu(QMenuBar* bar);
    std::unique_ptr<TNativeMenuItem> AddItem(const TComponentDef& def) override;

    QMenuBar* const bar;
};

class QtMenuItem : public TNativeMenuItem {
public:
    // menu: the drop-down menu the item opens; nullptr for a command.
    QtMenuItem(QAction* action, QMenu* menu);
    std::unique_ptr<TNativeMenuItem> AddItem(const TComponentDef& def) override;
    std::string Caption() const override;
    void SetCaption(const std::string& caption) override;
    bool Enabled() const override;
    void SetEnabled(bool enabled) override;
    bool Visible() const override;
    void SetVisible(bool visible) override;

    QAction* const action;
    QMenu* const menu;

private:
    QObject context_;
};

#endif
