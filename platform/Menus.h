#ifndef KUVRO_PLATFORM_MENUS_H
#define KUVRO_PLATFORM_MENUS_H

// The menu bar of a form and its items. A caption's '&' marks the access
// letter.

#include "Classes.h"

class QAction;
class QMenu;
class QMenuBar;

class TMainMenu : public TComponent {
public:
    TMainMenu(TComponent* AOwner, QMenuBar* bar);
    QMenuBar* Widget() const { return bar_; }

private:
    QMenuBar* bar_;
};

// An item of the menu bar (holding a drop-down menu) or of a drop-down menu.
class TMenuItem : public TComponent {
public:
    TMenuItem(TComponent* AOwner, QAction* action, QMenu* menu);
    TProperty<std::string> Caption;
    TProperty<bool> Enabled;
    TProperty<bool> Visible;
    TNotifyEvent OnClick;
    void Click();
    QAction* Action() const { return action_; }
    QMenu* Menu() const { return menu_; }  // nullptr for a plain command

private:
    QAction* action_;
    QMenu* menu_;
};

#endif
