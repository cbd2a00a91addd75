#include "ToolBar.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>

#include "Application.h"

TToolBar::TToolBar(TComponent* AOwner, QToolBar* bar)
    : TComponent(AOwner),
      Visible([this] { return !bar_->isHidden(); }, [this](const bool& visible) { bar_->setVisible(visible); }),
      bar_(bar)
{
}

TToolButton::TToolButton(TComponent* AOwner, QAction* action)
    : TComponent(AOwner),
      Enabled([this] { return action_->isEnabled(); }, [this](const bool& enabled) { action_->setEnabled(enabled); }),
      Hint([this] { return action_->toolTip().toLocal8Bit().toStdString(); },
           [this](const std::string& hint) { action_->setToolTip(QString::fromUtf8(hint.c_str())); }),
      action_(action)
{
    QObject::connect(action_, &QAction::triggered, [this] { Click(); });
}

void TToolButton::Click()
{
    if (OnClick)
        Application->CallHandler(OnClick, this);
}

QToolButton* TToolButton::Button() const
{
    auto* bar = qobject_cast<QToolBar*>(action_->parent());
    return bar ? qobject_cast<QToolButton*>(bar->widgetForAction(action_)) : nullptr;
}
