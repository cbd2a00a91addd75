#ifndef KUVRO_PLATFORM_MENUS_H
#define KUVRO_PLATFORM_MENUS_H

// The menu bar of a form and its items. A caption's '&' marks the access
// letter.

#include <memory>

#include "Classes.h"

class TNativeMenu;
class TNativeMenuItem;

class TMainMenu : public TComponent {
public:
    TMainMenu(TComponent* AOwner, std::unique_ptr<TNativeMenu> native);
    ~TMainMenu() override;
    TNativeMenu& Native() const { return *native_; }

private:
    std::unique_ptr<TNativeMenu> native_;
};

// An item of the menu bar (holding a drop-down menu) or of a drop-down menu.
class TMenuItem : public TComponent {
public:
    TMenuItem(TComponent* AOwner, std::unique_ptr<TNativeMenuItem> native);
    ~TMenuItem() override;
    TProperty<std::string> Caption;
    TProperty<bool> Enabled;
    TProperty<bool> Visible;
    TNotifyEvent OnClick;
    void Click();
    TNativeMenuItem& Native() const { return *native_; }

private:
    std::unique_ptr<TNativeMenuItem> native_;
};

#endif
