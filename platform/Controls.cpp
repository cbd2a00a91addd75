/*
 * Wraps the backend's label, button and scroll box parts; each Caption reads and writes straight
 * through the owned part, so the component keeps no copy of the text.
 */
#include "Controls.h"

#include "HandlerRunner.h"
#include "Native.h"

TLabel::TLabel(TComponent* AOwner, std::unique_ptr<TNativeLabel> native)
    : TComponent(AOwner),
      Caption([this] { return native_->Caption(); }, [this](const std::string& text) { native_->SetCaption(text); }),
      native_(std::move(native))
{
}

TLabel::~TLabel() = default;

TBitBtn::TBitBtn(TComponent* AOwner, std::unique_ptr<TNativeButton> native)
    : TComponent(AOwner),
      Caption([this] { return native_->Caption(); }, [this](const std::string& text) { native_->SetCaption(text); }),
      native_(std::move(native))
{
    // Clicks from the part reach Click, which runs OnClick guarded, so an exception is shown and
    // not thrown back into the toolkit.
    native_->OnClick = [this] { Click(); };
}

TBitBtn::~TBitBtn() = default;

void TBitBtn::Click()
{
    if (OnClick)
        RunHandler(OnClick, this);
}

TScrollBox::TScrollBox(TComponent* AOwner, std::unique_ptr<TNativeScrollBox> native)
    : TComponent(AOwner), native_(std::move(native))
{
}

TScrollBox::~TScrollBox() = default;
