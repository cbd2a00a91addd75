#ifndef KUVRO_PLATFORM_FORM_H
#define KUVRO_PLATFORM_FORM_H

// A window built from its layout. The form owns the components of the
// layout; a derived form finds them by name and publishes its handlers by
// name, so the layout can say which handler each control runs.

#include <memory>
#include <string>
#include <vector>

#include "Classes.h"
#include "FormLayout.h"

class TNativeForm;

constexpr int mrNone = 0;
constexpr int mrCancel = 2;

class TForm : public TComponent {
public:
    TForm(TComponent* AOwner, const TFormDef& Layout);
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    TProperty<std::string> Caption;
    TProperty<HWND> Handle;
    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    int ModalResult = mrNone;

    // Every message sent to the window passes here; a form that handles a
    // message overrides this and passes the others on.
    virtual void Dispatch(TMessage& Message);

    void Show();
    // Hides the window; a form shown modally ends its ShowModal instead.
    void Close();
    // Shows the form, keeps the other windows from input until it closes,
    // hides it and returns its ModalResult.
    int ShowModal();

    // Called once the whole object exists: joins the layout's handlers to
    // their controls and runs OnCreate. BeforeDestruction runs OnDestroy;
    // Free does both it and the delete.
    void AfterConstruction();
    void BeforeDestruction();
    void Free();

    TComponent* FindComponent(const std::string& name) const;
    // The layout's component of that name, of the field's type.
    template <class T>
    T* Component(const char* name) const
    {
        T* component = dynamic_cast<T*>(FindComponent(name));
        if (component == nullptr)
            throw Exception(std::string("Component not found in layout: ") + name);
        return component;
    }

    TNativeForm& Native() const { return *native_; }

protected:
    // The handler the form publishes under name; an empty one if none.
    virtual TNotifyEvent MethodAddress(const std::string& name);

private:
    friend class FormBuilder;
    const TFormDef& layout_;
    std::unique_ptr<TNativeForm> native_;
    std::vector<std::unique_ptr<TComponent>> components_;
    bool modal_ = false;
    bool destroying_ = false;
};

// A published handler: its name and the member function it stands for.
template <class Form>
struct TPublishedMethod {
    const char* Name;
    void (Form::*Method)(TObject* Sender);
};

template <class Form, size_t N>
TNotifyEvent FindPublishedMethod(Form* form, const TPublishedMethod<Form> (&methods)[N], const std::string& name)
{
    for (const TPublishedMethod<Form>& method : methods)
        if (name == method.Name)
            return [form, m = method.Method](TObject* Sender) { (form->*m)(Sender); };
    return {};
}

#endif
