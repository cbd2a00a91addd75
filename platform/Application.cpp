/*
 * A single static TApplication, reached through the global Application pointer, owns the forms and
 * the native toolkit object. Initialize creates and starts the toolkit once. CreateForm hands each
 * new form to AddForm, and the first one becomes MainForm. Run shows that form and runs the loop,
 * then Finish frees the forms, newest first, and stops the toolkit. The constructor sends escaped
 * exceptions to ShowException, which writes to standard error when no toolkit is running.
 */
#include "Application.h"

#include <cstdio>

#include "Form.h"
#include "HandlerRunner.h"
#include "Native.h"

namespace {

TApplication applicationObject;

} // namespace

TApplication* Application = &applicationObject;

TApplication::TApplication()
    : TComponent(nullptr),
      Title([this] { return title_; },
            [this](const std::string& title) {
                title_ = title;
                // Before Initialize there is no native object; the stored title reaches the
                // toolkit later through Start.
                if (native_)
                    native_->SetTitle(title);
            })
{
    SetExceptionDisplay([this](const std::exception& E) { ShowException(E); });
}

// Finish closes the toolkit; one still open when the program's statics go
// is left to the end of the process, as it is too late to close it safely.
TApplication::~TApplication()
{
    SetExceptionDisplay(nullptr);
    if (native_)
        static_cast<void>(native_.release());
}

void TApplication::Initialize()
{
    if (native_)
        return;
    native_ = MakeNativeApplication();
    native_->Start(title_);
}

void TApplication::AddForm(TForm* form)
{
    forms_.push_back(form);
    if (MainForm == nullptr)
        MainForm = form;
    form->AfterConstruction();
}

void TApplication::Run()
{
    // Without a main form or a started toolkit nothing is shown, but Finish still frees any forms
    // created.
    if (MainForm != nullptr && native_) {
        MainForm->Show();
        native_->RunLoop();
    }
    Finish();
}

void TApplication::FreeForms()
{
    while (!forms_.empty()) {
        TForm* form = forms_.back();
        forms_.pop_back();
        form->Free();
    }
    MainForm = nullptr;
}

void TApplication::Finish()
{
    FreeForms();
    if (native_) {
        native_->Stop();
        native_.reset();
    }
}

void TApplication::ShowException(const std::exception& E)
{
    if (native_)
        native_->ShowError(title_, E.what());
    else
        std::fprintf(stderr, "%s: %s\n", title_.c_str(), E.what());
}
