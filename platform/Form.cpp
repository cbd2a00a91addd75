#include "Form.h"

#include <QEventLoop>

#include "Application.h"
#include "FormBuilder.h"
#include "FormWindow.h"
#include "WindowHandle.h"

TForm::TForm(TComponent* AOwner, const TFormDef& Layout)
    : TComponent(AOwner),
      Caption([this] { return window_->windowTitle().toLocal8Bit().toStdString(); },
              [this](const std::string& text) { window_->setWindowTitle(QString::fromUtf8(text.c_str())); }),
      Handle([this] { return HandleOf(window_); }, [](const HWND&) {}),
      layout_(Layout)
{
    Name = Layout.Name;
    FormBuilder(*this).Build();
}

TForm::~TForm()
{
    components_.clear();
    delete window_;
}

void TForm::Dispatch(TMessage&)
{
}

void TForm::Show()
{
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void TForm::Close()
{
    if (modalLoop_ != nullptr) {
        ModalResult = mrCancel;
        modalLoop_->quit();
        return;
    }
    window_->close();
}

int TForm::ShowModal()
{
    auto* window = static_cast<FormWindow*>(window_);
    ModalResult = mrNone;
    QEventLoop loop;
    modalLoop_ = &loop;
    window->OnModalClose = [this] { Close(); };
    window->setWindowModality(Qt::ApplicationModal);
    Show();
    loop.exec(QEventLoop::DialogExec);
    modalLoop_ = nullptr;
    window->OnModalClose = nullptr;
    window->hide();
    window->setWindowModality(Qt::NonModal);
    return ModalResult;
}

void TForm::AfterConstruction()
{
    FormBuilder(*this).ConnectHandlers();
    if (layout_.OnCreate != nullptr)
        OnCreate = MethodAddress(layout_.OnCreate);
    if (layout_.OnDestroy != nullptr)
        OnDestroy = MethodAddress(layout_.OnDestroy);
    if (OnCreate)
        Application->CallHandler(OnCreate, this);
}

void TForm::BeforeDestruction()
{
    if (destroying_)
        return;
    destroying_ = true;
    if (OnDestroy)
        Application->CallHandler(OnDestroy, this);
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
