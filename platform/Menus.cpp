#include "Menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "Application.h"

TMainMenu::TMainMenu(TComponent* AOwner, QMenuBar* bar) : TComponent(AOwner), bar_(bar)
{
}

TMenuItem::TMenuItem(TComponent* AOwner, QAction* action, QMenu* menu)
    : TComponent(AOwner),
      Caption([this] { return action_->text().toLocal8Bit().toStdString(); },
              [this](const std::string& text) { action_->setText(QString::fromUtf8(text.c_str())); }),
      Enabled([this] { return action_->isEnabled(); }, [this](const bool& enabled) { action_->setEnabled(enabled); }),
      Visible([this] { return action_->isVisible(); }, [this](const bool& visible) { action_->setVisible(visible); }),
      action_(action),
      menu_(menu)
{
    if (menu_ == nullptr)
        QObject::connect(action_, &QAction::triggered, [this] { Click(); });
}

void TMenuItem::Click()
{
    if (OnClick)
        Application->CallHandler(OnClick, this);
}
