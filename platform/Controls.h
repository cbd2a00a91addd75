#ifndef KUVRO_PLATFORM_CONTROLS_H
#define KUVRO_PLATFORM_CONTROLS_H

// Simple controls: label, static text, button with a caption, scroll box.

#include <memory>

#include "Classes.h"

class TNativeButton;
class TNativeLabel;
class TNativeScrollBox;

class TLabel : public TComponent {
public:
    TLabel(TComponent* AOwner, std::unique_ptr<TNativeLabel> native);
    ~TLabel() override;
    TProperty<std::string> Caption;
    TNativeLabel& Native() const { return *native_; }

private:
    std::unique_ptr<TNativeLabel> native_;
};

// A label that sizes itself to its text and takes no focus.
class TStaticText : public TLabel {
public:
    using TLabel::TLabel;
};

class TBitBtn : public TComponent {
public:
    TBitBtn(TComponent* AOwner, std::unique_ptr<TNativeButton> native);
    ~TBitBtn() override;
    TProperty<std::string> Caption;
    TNotifyEvent OnClick;
    void Click();
    TNativeButton& Native() const { return *native_; }

private:
    std::unique_ptr<TNativeButton> native_;
};

class TScrollBox : public TComponent {
public:
    TScrollBox(TComponent* AOwner, std::unique_ptr<TNativeScrollBox> native);
    ~TScrollBox() override;
    TNativeScrollBox& Native() const { return *native_; }

private:
    std::unique_ptr<TNativeScrollBox> native_;
};

#endif
