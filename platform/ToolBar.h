#ifndef KUVRO_PLATFORM_TOOLBAR_H
#define KUVRO_PLATFORM_TOOLBAR_H

// The toolbar along the top of a form and its buttons.

#include "Classes.h"

class QAction;
class QToolBar;
class QToolButton;
class TImageList;

class TToolBar : public TComponent {
public:
    TToolBar(TComponent* AOwner, QToolBar* bar);
    TProperty<bool> Visible;
    TImageList* Images = nullptr;
    QToolBar* Widget() const { return bar_; }

private:
    QToolBar* bar_;
};

// A button (or separator) of a toolbar. Its hint is shown as a tooltip.
class TToolButton : public TComponent {
public:
    TToolButton(TComponent* AOwner, QAction* action);
    TProperty<bool> Enabled;
    TProperty<std::string> Hint;
    int ImageIndex = -1;
    TNotifyEvent OnClick;
    void Click();
    QAction* Action() const { return action_; }
    // The button widget on the toolbar, nullptr for a hidden toolbar item.
    QToolButton* Button() const;

private:
    QAction* action_;
};

#endif
