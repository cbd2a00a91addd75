#include "FormBuilder.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>

#include "Controls.h"
#include "Dialogs.h"
#include "Fonts.h"
#include "Form.h"
#include "FormWindow.h"
#include "Graphics.h"
#include "Menus.h"
#include "ToolBar.h"

namespace {

QString text(const char* s)
{
    return QString::fromUtf8(s ? s : "");
}

} // namespace

void FormBuilder::Build()
{
    buildWindow();
    const TFormDef& layout = form_.layout_;
    for (size_t i = 0; i < layout.ComponentCount; ++i)
        buildComponent(layout.Components[i]);
    assignGlyphs();
}

void FormBuilder::buildWindow()
{
    const TFormDef& layout = form_.layout_;
    auto* window = new FormWindow(&form_);
    form_.window_ = window;
    window->setWindowTitle(text(layout.Caption));
    window->setFont(FontOf(layout.Font, window->font()));
    window->setContextMenuPolicy(Qt::NoContextMenu);
    if (!layout.SystemMenu)
        window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    if (layout.BorderStyle == TBorderStyle::bsSingle)
        window->setFixedSize(layout.Width, layout.Height);
    else
        window->resize(layout.Width, layout.Height);
}

// The plain area that holds controls placed at fixed spots.
QWidget* FormBuilder::clientArea()
{
    QWidget* central = form_.window_->centralWidget();
    if (central == nullptr) {
        central = new QWidget;
        form_.window_->setCentralWidget(central);
    }
    return central;
}

void FormBuilder::place(QWidget* widget, const TComponentDef& def)
{
    widget->setFont(FontOf(def.Font, form_.window_->font()));
    widget->move(def.Left, def.Top);
    if (def.Width > 0)
        widget->resize(def.Width, def.Height);
    else
        widget->adjustSize();
    if (def.Height > 0)
        widget->setFixedHeight(def.Height);
}

void FormBuilder::add(TComponent* component, const TComponentDef& def)
{
    component->Name = def.Name ? def.Name : "";
    form_.components_.emplace_back(component);
}

template <class T>
T* FormBuilder::parentOf(const TComponentDef& def) const
{
    return def.Parent ? dynamic_cast<T*>(form_.FindComponent(def.Parent)) : nullptr;
}

void FormBuilder::buildComponent(const TComponentDef& def)
{
    QMainWindow* window = form_.window_;
    switch (def.Kind) {
    case TComponentKind::ToolBar: {
        auto* bar = new QToolBar(window);
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setIconSize(QSize(16, 16));
        window->addToolBar(Qt::TopToolBarArea, bar);
        add(new TToolBar(&form_, bar), def);
        break;
    }
    case TComponentKind::ToolButton:
    case TComponentKind::Separator: {
        QToolBar* bar = parentOf<TToolBar>(def)->Widget();
        QAction* action = def.Kind == TComponentKind::Separator ? bar->addSeparator() : bar->addAction(QString());
        auto* button = new TToolButton(&form_, action);
        button->ImageIndex = def.ImageIndex;
        button->Hint = def.Text ? def.Text : "";
        button->Enabled = def.Enabled;
        if (QWidget* widget = bar->widgetForAction(action); widget && def.Kind == TComponentKind::ToolButton)
            widget->setFixedSize(def.Width, def.Height);
        add(button, def);
        break;
    }
    case TComponentKind::Label:
    case TComponentKind::StaticText: {
        auto* label = new QLabel(text(def.Text));
        label->setFocusPolicy(Qt::NoFocus);
        if (auto* bar = parentOf<TToolBar>(def)) {
            label->setMinimumHeight(def.Height);
            bar->Widget()->addWidget(label);
        } else {
            label->setParent(clientArea());
            place(label, def);
        }
        add(def.Kind == TComponentKind::Label ? new TLabel(&form_, label) : new TStaticText(&form_, label), def);
        break;
    }
    case TComponentKind::ScrollBox: {
        auto* area = new QScrollArea;
        area->setWidgetResizable(false);
        area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        window->setCentralWidget(area);
        add(new TScrollBox(&form_, area), def);
        break;
    }
    case TComponentKind::Image: {
        auto* image = new TImage(&form_, nullptr, true);
        if (auto* box = parentOf<TScrollBox>(def)) {
            box->Widget()->setWidget(image->Widget());
            image->Widget()->resize(0, 0);
        } else {
            image->Widget()->setParent(clientArea());
            image->AutoSize = false;
            place(image->Widget(), def);
        }
        if (def.Extra != nullptr)
            image->Picture->LoadIcon(def.Extra);
        add(image, def);
        break;
    }
    case TComponentKind::MainMenu: {
        auto* bar = new QMenuBar;
        window->setMenuBar(bar);
        add(new TMainMenu(&form_, bar), def);
        break;
    }
    case TComponentKind::MenuItem: {
        QAction* action = nullptr;
        QMenu* menu = nullptr;
        if (auto* mainMenu = parentOf<TMainMenu>(def)) {
            menu = mainMenu->Widget()->addMenu(text(def.Text));
            action = menu->menuAction();
        } else {
            action = parentOf<TMenuItem>(def)->Menu()->addAction(text(def.Text));
        }
        auto* item = new TMenuItem(&form_, action, menu);
        item->Enabled = def.Enabled;
        item->Visible = def.Visible;
        add(item, def);
        break;
    }
    case TComponentKind::ImageList:
        add(new TImageList(&form_, def.Extra), def);
        break;
    case TComponentKind::OpenDialog:
    case TComponentKind::SaveDialog: {
        TOpenDialog* dialog = def.Kind == TComponentKind::OpenDialog ? new TOpenDialog(&form_, window)
                                                                     : new TSaveDialog(&form_, window);
        dialog->Filter = def.Text ? def.Text : "";
        dialog->DefaultExt = def.Extra ? def.Extra : "";
        add(dialog, def);
        break;
    }
    case TComponentKind::BitBtn: {
        auto* button = new QPushButton(text(def.Text), clientArea());
        button->setAutoDefault(false);
        button->setDefault(false);
        place(button, def);
        add(new TBitBtn(&form_, button), def);
        break;
    }
    }
}

// A toolbar's glyphs come from its image list, which may follow it.
void FormBuilder::assignGlyphs()
{
    const TFormDef& layout = form_.layout_;
    for (size_t i = 0; i < layout.ComponentCount; ++i) {
        const TComponentDef& def = layout.Components[i];
        if (def.Kind == TComponentKind::ToolBar && def.Extra != nullptr)
            static_cast<TToolBar*>(form_.FindComponent(def.Name))->Images =
                dynamic_cast<TImageList*>(form_.FindComponent(def.Extra));
    }
    for (size_t i = 0; i < layout.ComponentCount; ++i) {
        const TComponentDef& def = layout.Components[i];
        if (def.Kind != TComponentKind::ToolButton || def.ImageIndex < 0)
            continue;
        TImageList* images = parentOf<TToolBar>(def)->Images;
        if (images != nullptr && def.ImageIndex < images->Count())
            static_cast<TToolButton*>(form_.FindComponent(def.Name))->Action()->setIcon(images->Glyph(def.ImageIndex));
    }
}

void FormBuilder::ConnectHandlers()
{
    const TFormDef& layout = form_.layout_;
    for (size_t i = 0; i < layout.ComponentCount; ++i) {
        const TComponentDef& def = layout.Components[i];
        if (def.OnClick == nullptr)
            continue;
        TNotifyEvent handler = form_.MethodAddress(def.OnClick);
        TComponent* component = form_.FindComponent(def.Name);
        if (auto* button = dynamic_cast<TToolButton*>(component))
            button->OnClick = handler;
        else if (auto* item = dynamic_cast<TMenuItem*>(component))
            item->OnClick = handler;
        else if (auto* bitBtn = dynamic_cast<TBitBtn*>(component))
            bitBtn->OnClick = handler;
    }
}
