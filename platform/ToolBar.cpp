/*
 * Toolbar components wrap native widgets. Their properties read and write straight through to the
 * native object, and a native click on a button reaches OnClick through Click.
 */
#include "ToolBar.h"

#include "HandlerRunner.h"
#include "Native.h"

// These accessors dereference native_, which is set after them, so they may run only once
// construction is done.
TToolBar::TToolBar(TComponent* AOwner, std::unique_ptr<TNativeToolBar> native)
    : TComponent(AOwner),
      Visible([this] { return native_->Visible(); }, [this](const bool& visible) { native_->SetVisible(visible); }),
      native_(std::move(native))
{
}

TToolBar::~TToolBar() = default;

TToolButton::TToolButton(TComponent* AOwner, std::unique_ptr<TNativeToolButton> native)
    : TComponent(AOwner),
      Enabled([this] { return native_->Enabled(); }, [this](const bool& enabled) { native_->SetEnabled(enabled); }),
      Hint([this] { return native_->Hint(); }, [this](const std::string& hint) { native_->SetHint(hint); }),
      native_(std::move(native))
{
    // Native clicks and calls to Click take one path: OnClick runs through RunHandler only when it
    // is set.
    native_->OnClick = [this] { Click(); };
}

TToolButton::~TToolButton() = default;

void TToolButton::Click()
{
    if (OnClick)
        RunHandler(OnClick, this);
}
