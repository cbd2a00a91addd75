#include "Controls.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include "Application.h"

TLabel::TLabel(TComponent* AOwner, QLabel* label)
    : TComponent(AOwner),
      Caption([this] { return label_->text().toLocal8Bit().toStdString(); },
              [this](const std::string& text) {
                  label_->setText(QString::fromLocal8Bit(text.c_str()));
                  label_->adjustSize();
              }),
      label_(label)
{
}

TBitBtn::TBitBtn(TComponent* AOwner, QPushButton* button)
    : TComponent(AOwner),
      Caption([this] { return button_->text().toStdString(); },
              [this](const std::string& text) { button_->setText(QString::fromUtf8(text.c_str())); }),
      button_(button)
{
    QObject::connect(button_, &QPushButton::clicked, [this] { Click(); });
}

void TBitBtn::Click()
{
    if (OnClick)
        Application->CallHandler(OnClick, this);
}

TScrollBox::TScrollBox(TComponent* AOwner, QScrollArea* area) : TComponent(AOwner), area_(area)
{
}
