#ifndef KUVRO_PLATFORM_TOOLBAR_H
#define KUVRO_PLATFORM_TOOLBAR_H

// The toolbar along the top of a form and its buttons.

#include <memory>

#include "Classes.h"

class TImageList;
class TNativeToolBar;
class TNativeToolButton;

class TToolBar : public TComponent {
public:
    TToolBar(TComponent* AOwner, std::unique_ptr<TNativeToolBar> native);
    ~TToolBar() override;
    TProperty<bool> Visible;
    TImageList* Images = nullptr;
    TNativeToolBar& Native() const { return *native_; }

private:
    std::unique_ptr<TNativeToolBar> native_;
};

// A button (or separator) of a toolbar. Its hint is shown as a tooltip.
class TToolButton : public TComponent {
public:
    TToolButton(TComponent* AOwner, std::unique_ptr<TNativeToolButton> native);
    ~TToolButton() override;
    TProperty<bool> Enabled;
    TProperty<std::string> Hint;
    TNotifyEvent OnClick;
    void Click();
    TNativeToolButton& Native() const { return *native_; }

private:
    std::unique_ptr<TNativeToolButton> native_;
};

#endif
