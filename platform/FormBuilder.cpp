/*
 * Turns the layout rows into the form's components in row order: Build makes the native window,
 * then each row's component through its parent's native part, then links toolbars to image lists
 * and sets glyphs. A parent is found by name among components already added, so a row must follow
 * its parent's row; only a toolbar's image list may come later. ConnectHandlers runs later, from
 * AfterConstruction, because MethodAddress is virtual and only reaches a derived form's handlers
 * once that form is fully constructed.
 */
#include "FormBuilder.h"

#include <string>

#include "Controls.h"
#include "Dialogs.h"
#include "Form.h"
#include "Graphics.h"
#include "Menus.h"
#include "Native.h"
#include "ToolBar.h"

namespace {

std::string text(const char* s)
{
    return s ? s : "";
}

std::string nameOf(const TComponentDef& def)
{
    return def.Name ? def.Name : "(unnamed)";
}

} // namespace

void FormBuilder::Build()
{
    const TFormDef& layout = form_.layout_;
    form_.native_ = MakeNativeForm(form_, layout);
    for (size_t i = 0; i < layout.ComponentCount; ++i)
        buildComponent(layout.Components[i]);
    assignGlyphs();
}

// Takes ownership in the form's list, so later rows and FindComponent reach the component by name;
// the form frees this list in reverse order.
TComponent* FormBuilder::add(TComponent* component, const TComponentDef& def)
{
    component->Name = text(def.Name);
    form_.components_.emplace_back(component);
    return component;
}

template <class T>
T* FormBuilder::parentOf(const TComponentDef& def) const
{
    // A null parent name, an unknown name or a component of another type all give nullptr.
    return def.Parent ? dynamic_cast<T*>(form_.FindComponent(def.Parent)) : nullptr;
}

template <class T>
T& FormBuilder::requiredParent(const TComponentDef& def) const
{
    T* parent = parentOf<T>(def);
    // A row whose parent is absent, not yet built or of the wrong type stops the build, naming the
    // layout and row.
    if (parent == nullptr)
        throw Exception("Layout " + text(form_.layout_.Name) + ": " + nameOf(def) + " has no parent " + text(def.Parent));
    return *parent;
}

TComponent* FormBuilder::buildComponent(const TComponentDef& def)
{
    TNativeForm& window = *form_.native_;
    switch (def.Kind) {
    case TComponentKind::ToolBar:
        return add(new TToolBar(&form_, window.AddToolBar(def)), def);
    case TComponentKind::ToolButton:
    case TComponentKind::Separator: {
        // Tool buttons and separators need a toolbar built by an earlier row.
        TNativeToolBar& bar = requiredParent<TToolBar>(def).Native();
        auto* button = new TToolButton(&form_, def.Kind == TComponentKind::Separator ? bar.AddSeparator(def)
                                                                                     : bar.AddButton(def));
        button->Hint = text(def.Text);
        button->Enabled = def.Enabled;
        return add(button, def);
    }
    case TComponentKind::Label:
    case TComponentKind::StaticText: {
        // A label under a toolbar is made by the toolbar's part; any other parent, or none, places
        // it on the window.
        auto* bar = parentOf<TToolBar>(def);
        std::unique_ptr<TNativeLabel> label = bar ? bar->Native().AddLabel(def) : window.AddLabel(def);
        return add(def.Kind == TComponentKind::Label ? new TLabel(&form_, std::move(label))
                                                     : new TStaticText(&form_, std::move(label)),
                   def);
    }
    case TComponentKind::ScrollBox:
        return add(new TScrollBox(&form_, window.AddScrollBox(def)), def);
    case TComponentKind::Image: {
        // In a scroll box the image takes its picture's size; elsewhere it
        // keeps the size of its row.
        auto* box = parentOf<TScrollBox>(def);
        auto* image = box ? new TImage(&form_, box->Native().AddImage(def), true)
                          : new TImage(&form_, window.AddImage(def), false);
        add(image, def);
        // Extra names an icon to show; without it the image starts with an empty bitmap.
        if (def.Extra != nullptr)
            image->Picture->LoadIcon(def.Extra);
        return image;
    }
    case TComponentKind::MainMenu:
        return add(new TMainMenu(&form_, window.AddMainMenu(def)), def);
    case TComponentKind::MenuItem: {
        auto* mainMenu = parentOf<TMainMenu>(def);
        // An item directly under the main menu becomes a menu bar item; otherwise the parent must
        // be an item, whose part makes the drop-down entry, and any other parent fails here.
        TNativeMenu& menu = mainMenu ? mainMenu->Native() : requiredParent<TMenuItem>(def).Native();
        auto* item = new TMenuItem(&form_, menu.AddItem(def));
        item->Enabled = def.Enabled;
        item->Visible = def.Visible;
        return add(item, def);
    }
    case TComponentKind::ImageList:
        return add(new TImageList(&form_, def.Extra), def);
    case TComponentKind::OpenDialog:
    case TComponentKind::SaveDialog: {
        // Both dialog kinds take Filter from Text and DefaultExt from Extra; only the backend
        // dialog differs.
        const bool saving = def.Kind == TComponentKind::SaveDialog;
        auto* dialog = saving ? new TSaveDialog(&form_, window.AddFileDialog(def, true))
                              : new TOpenDialog(&form_, window.AddFileDialog(def, false));
        dialog->Filter = text(def.Text);
        dialog->DefaultExt = text(def.Extra);
        return add(dialog, def);
    }
    case TComponentKind::BitBtn:
        return add(new TBitBtn(&form_, window.AddButton(def)), def);
    }
    throw Exception("Layout " + text(form_.layout_.Name) + ": unknown kind of " + nameOf(def));
}

// A toolbar's glyphs come from its image list, which may follow it.
void FormBuilder::assignGlyphs()
{
    const TFormDef& layout = form_.layout_;
    for (size_t i = 0; i < layout.ComponentCount; ++i) {
        const TComponentDef& def = layout.Components[i];
        // First pass: link each toolbar to the image list its Extra names; a name that is not an
        // image list leaves Images null.
        if (def.Kind == TComponentKind::ToolBar && def.Extra != nullptr)
            static_cast<TToolBar*>(form_.FindComponent(def.Name))->Images =
                dynamic_cast<TImageList*>(form_.FindComponent(def.Extra));
    }
    for (size_t i = 0; i < layout.ComponentCount; ++i) {
        const TComponentDef& def = layout.Components[i];
        // Second pass: a tool button gets its glyph only when its index is below the list's Count;
        // for example ImageIndex 3 with a list of three glyphs is skipped and the button stays
        // without one.
        if (def.Kind != TComponentKind::ToolButton || def.ImageIndex < 0)
            continue;
        TImageList* images = requiredParent<TToolBar>(def).Images;
        if (images != nullptr && def.ImageIndex < images->Count())
            static_cast<TToolButton*>(form_.FindComponent(def.Name))->Native().SetGlyph(images->Native(),
                                                                                        def.ImageIndex);
    }
}

void FormBuilder::ConnectHandlers()
{
    const TFormDef& layout = form_.layout_;
    const auto handler = [&](const char* name, const std::string& user) {
        TNotifyEvent event = form_.MethodAddress(name);
        if (!event)
            throw Exception("Form " + text(layout.Name) + " publishes no handler " + name + " (named by " + user
                            + ")");
        return event;
    };
    if (layout.OnCreate != nullptr)
        form_.OnCreate = handler(layout.OnCreate, "OnCreate");
    if (layout.OnDestroy != nullptr)
        form_.OnDestroy = handler(layout.OnDestroy, "OnDestroy");
    for (size_t i = 0; i < layout.ComponentCount; ++i) {
        const TComponentDef& def = layout.Components[i];
        if (def.OnClick == nullptr)
            continue;
        // The handler is looked up before the component, so an unknown handler name is reported
        // even for a row that cannot be clicked.
        TNotifyEvent event = handler(def.OnClick, nameOf(def));
        TComponent* component = form_.FindComponent(text(def.Name));
        // Only tool buttons, menu items and bit buttons take a click; labels, static text and
        // other kinds are rejected.
        if (auto* button = dynamic_cast<TToolButton*>(component))
            button->OnClick = event;
        else if (auto* item = dynamic_cast<TMenuItem*>(component))
            item->OnClick = event;
        else if (auto* bitBtn = dynamic_cast<TBitBtn*>(component))
            bitBtn->OnClick = event;
        else
            throw Exception("Form " + text(layout.Name) + ": " + nameOf(def) + " cannot be clicked");
    }
}
