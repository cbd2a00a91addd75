/*
 * Wraps the backend menu parts: the menu bar only holds its part, and an item's Caption, Enabled
 * and Visible read and write straight through its part.
 */
#include "Menus.h"

#include "HandlerRunner.h"
#include "Native.h"

TMainMenu::TMainMenu(TComponent* AOwner, std::unique_ptr<TNativeMenu> native)
    : TComponent(AOwner), native_(std::move(native))
{
}

TMainMenu::~TMainMenu() = default;

TMenuItem::TMenuItem(TComponent* AOwner, std::unique_ptr<TNativeMenuItem> native)
    : TComponent(AOwner),
      Caption([this] { return native_->Caption(); }, [this](const std::string& text) { native_->SetCaption(text); }),
      Enabled([this] { return native_->Enabled(); }, [this](const bool& enabled) { native_->SetEnabled(enabled); }),
      Visible([this] { return native_->Visible(); }, [this](const bool& visible) { native_->SetVisible(visible); }),
      native_(std::move(native))
{
    // The part's click runs OnClick guarded, so an exception from a handler is shown, not thrown.
    native_->OnClick = [this] { Click(); };
}

TMenuItem::~TMenuItem() = default;

void TMenuItem::Click()
{
    if (OnClick)
        RunHandler(OnClick, this);
}
