/*
 * Runs a form's life: the constructor builds the window and components from the layout,
 * AfterConstruction joins handlers and runs OnCreate, and Free runs OnDestroy before deleting.
 * modal_ tells Close whether to end a ShowModal run or only hide the window.
 */
#include "Form.h"

#include "FormBuilder.h"
#include "HandlerRunner.h"
#include "Native.h"

TForm::TForm(TComponent* AOwner, const TFormDef& Layout)
    : TComponent(AOwner),
      Caption([this] { return native_->Caption(); }, [this](const std::string& text) { native_->SetCaption(text); }),
      Handle([this] { return native_->Handle(); }, [](const HWND&) {}),
      layout_(Layout)
{
    Name = Layout.Name;
    FormBuilder(*this).Build();
}

// The components go first: their native parts refer to the window's controls.
TForm::~TForm()
{
    // Popped from the back, so components go in reverse order of building: children go before the
    // toolbar or menu whose part made them.
    while (!components_.empty())
        components_.pop_back();
    native_.reset();
}

void TForm::Dispatch(TMessage& Message)
{
    native_->DefaultHandler(Message);
}

void TForm::Show()
{
    native_->Show();
}

void TForm::Close()
{
    if (modal_) {
        // Closing a modal form reports mrCancel, which ShowModal returns once RunModal comes back.
        ModalResult = mrCancel;
        native_->EndModal();
        return;
    }
    native_->Close();
}

int TForm::ShowModal()
{
    ModalResult = mrNone;
    modal_ = true;
    native_->RunModal();
    modal_ = false;
    return ModalResult;
}

void TForm::AfterConstruction()
{
    FormBuilder(*this).ConnectHandlers();
    if (OnCreate)
        RunHandler(OnCreate, this);
}

void TForm::BeforeDestruction()
{
    // destroying_ keeps OnDestroy to a single run when BeforeDestruction is called again.
    if (destroying_)
        return;
    destroying_ = true;
    if (OnDestroy)
        RunHandler(OnDestroy, this);
}

void TForm::Free()
{
    BeforeDestruction();
    delete this;
}

TComponent* TForm::FindComponent(const std::string& name) const
{
    for (const auto& component : components_)
        if (component->Name == name)
            return component.get();
    return nullptr;
}

TNotifyEvent TForm::MethodAddress(const std::string&)
{
    return {};
}
