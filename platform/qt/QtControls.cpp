#include "QtControls.h"

#include <algorithm>
#include <optional>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>

#include "LineLabel.h"
#include "QtGraphics.h"
#include "QtText.h"

QtToolButton::QtToolButton(QAction* action) : action(action)
{
    QObject::connect(action, &QAction::triggered, &context_, [this] {
        if (OnClick)
            OnClick();
    });
}

bool QtToolButton::Enabled() const
{
    return action->isEnabled();
}

void QtToolButton::SetEnabled(bool enabled)
{
    action->setEnabled(enabled);
}

std::string QtToolButton::Hint() const
{
    return fromQString(action->toolTip());
}

void QtToolButton::SetHint(const std::string& hint)
{
    action->setToolTip(toQString(hint));
}

void QtToolButton::SetGlyph(const TNativeImageList& images, int index)
{
    action->setIcon(static_cast<const QtImageList&>(images).Glyph(index));
}

QToolButton* QtToolButton::Button() const
{
    auto* bar = qobject_cast<QToolBar*>(action->parent());
    return bar ? qobject_cast<QToolButton*>(bar->widgetForAction(action)) : nullptr;
}

QtToolBar::QtToolBar(QMainWindow* window) : bar(new QToolBar(window))
{
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(16, 16));
    window->addToolBar(Qt::TopToolBarArea, bar);
}

bool QtToolBar::Visible() const
{
    return !bar->isHidden();
}

void QtToolBar::SetVisible(bool visible)
{
    bar->setVisible(visible);
}

std::unique_ptr<TNativeToolButton> QtToolBar::AddButton(const TComponentDef& def)
{
    QAction* action = bar->addAction(QString());
    if (QWidget* widget = bar->widgetForAction(action))
        widget->setFixedSize(def.Width, def.Height);
    return std::make_unique<QtToolButton>(action);
}

std::unique_ptr<TNativeToolButton> QtToolBar::AddSeparator(const TComponentDef&)
{
    return std::make_unique<QtToolButton>(bar->addSeparator());
}

std::unique_ptr<TNativeLabel> QtToolBar::AddLabel(const TComponentDef& def)
{
    auto* label = new LineLabel(toQString(def.Text));
    label->setFocusPolicy(Qt::NoFocus);
    label->setMinimumHeight(def.Height);
    bar->addWidget(label);
    return std::make_unique<QtLabel>(label, label);
}

// A caption is shown as it is: a file name such as "<b>a<br>b.tim" is a
// name, never markup (QLabel would guess it to be rich text).
QtLabel::QtLabel(QLabel* label, LineLabel* line)
    : label(label), caption_(fromQString(label->text())), lowest_(label->minimumHeight()),
      highest_(label->maximumHeight()), line_(line)
{
    label->setTextFormat(Qt::PlainText);
}

std::string QtLabel::Caption() const
{
    return caption_;
}

QtLabel::~QtLabel() = default;

// A caption may carry a file name: its bytes are shown as the file system
// decodes them, and kept as given. The label takes the size of its text,
// within the heights it was given. That size is fixed, so that a text of
// the same size as the one before (the next picture's status line, as a
// rule) only repaints the label: only a change of size makes the window
// lay itself out again. A fixed size would enter the label's own measure
// of its text, so a label of the same font and text settings outside any
// window measures what a line label does not measure itself.
void QtLabel::SetCaption(const std::string& caption)
{
    caption_ = caption;
    const QString text = QFile::decodeName(QByteArray(caption.data(), static_cast<qsizetype>(caption.size())));
    std::optional<QSize> hint;
    if (line_ != nullptr)
        hint = line_->ShowLine(text);
    else
        label->setText(text);
    if (!hint)
        hint = measure(text);
    const QSize size(hint->width(), std::clamp(hint->height(), lowest_, highest_));
    if (label->minimumSize() != size || label->maximumSize() != size)
        label->setFixedSize(size);
}

QSize QtLabel::measure(const QString& text)
{
    if (!measure_)
        measure_ = std::make_unique<QLabel>();
    measure_->setFont(label->font());
    measure_->setTextFormat(label->textFormat());
    measure_->setAlignment(label->alignment());
    measure_->setWordWrap(label->wordWrap());
    measure_->setMargin(label->margin());
    measure_->setIndent(label->indent());
    measure_->setText(text);
    return measure_->sizeHint();
}

QtButton::QtButton(QPushButton* button) : button(button)
{
    QObject::connect(button, &QPushButton::clicked, &context_, [this] {
        if (OnClick)
            OnClick();
    });
}

std::string QtButton::Caption() const
{
    return fromQString(button->text());
}

void QtButton::SetCaption(const std::string& caption)
{
    button->setText(toQString(caption));
}

QtScrollBox::QtScrollBox(QScrollArea* area) : area(area)
{
}

std::unique_ptr<TNativeImage> QtScrollBox::AddImage(const TComponentDef&)
{
    auto image = std::make_unique<QtImage>(nullptr);
    area->setWidget(image->view);
    image->view->resize(0, 0);
    return image;
}

QtMainMenu::QtMainMenu(QMenuBar* bar) : bar(bar)
{
}

std::unique_ptr<TNativeMenuItem> QtMainMenu::AddItem(const TComponentDef& def)
{
    QMenu* menu = bar->addMenu(toQString(def.Text));
    return std::make_unique<QtMenuItem>(menu->menuAction(), menu);
}

QtMenuItem::QtMenuItem(QAction* action, QMenu* menu) : action(action), menu(menu)
{
    if (menu == nullptr)
        QObject::connect(action, &QAction::triggered, &context_, [this] {
            if (OnClick)
                OnClick();
        });
}

std::unique_ptr<TNativeMenuItem> QtMenuItem::AddItem(const TComponentDef& def)
{
    if (menu == nullptr)
        throw Exception(std::string("Menu command ") + (def.Parent ? def.Parent : "") + " holds no items");
    return std::make_unique<QtMenuItem>(menu->addAction(toQString(def.Text)), nullptr);
}

std::string QtMenuItem::Caption() const
{
    return fromQString(action->text());
}

void QtMenuItem::SetCaption(const std::string& caption)
{
    action->setText(toQString(caption));
}

bool QtMenuItem::Enabled() const
{
    return action->isEnabled();
}

void QtMenuItem::SetEnabled(bool enabled)
{
    action->setEnabled(enabled);
}

bool QtMenuItem::Visible() const
{
    return action->isVisible();
}

void QtMenuItem::SetVisible(bool visible)
{
    action->setVisible(visible);
}
