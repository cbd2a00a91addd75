#ifndef KUVRO_PLATFORM_CONTROLS_H
#define KUVRO_PLATFORM_CONTROLS_H

// Simple controls: label, static text, button with a caption, scroll box.

#include "Classes.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

class TLabel : public TComponent {
public:
    TLabel(TComponent* AOwner, QLabel* label);
    TProperty<std::string> Caption;
    QLabel* Widget() const { return label_; }

private:
    QLabel* label_;
};

// A label that sizes itself to its text and takes no focus.
class TStaticText : public TLabel {
public:
    using TLabel::TLabel;
};

class TBitBtn : public TComponent {
public:
    TBitBtn(TComponent* AOwner, QPushButton* button);
    TProperty<std::string> Caption;
    TNotifyEvent OnClick;
    void Click();
    QPushButton* Widget() const { return button_; }

private:
    QPushButton* button_;
};

class TScrollBox : public TComponent {
public:
    TScrollBox(TComponent* AOwner, QScrollArea* area);
    QScrollArea* Widget() const { return area_; }

private:
    QScrollArea* area_;
};

#endif
