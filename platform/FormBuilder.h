#ifndef KUVRO_PLATFORM_FORMBUILDER_H
#define KUVRO_PLATFORM_FORMBUILDER_H

// Builds a form's window and components from its layout rows, and joins
// each control to the handler its row names. The window and each control
// come from the toolkit's backend (Native.h); the rows are read here only.

#include "FormLayout.h"

class TComponent;
class TForm;

class FormBuilder {
public:
    explicit FormBuilder(TForm& form) : form_(form) {}
    void Build();
    // Joins OnCreate, OnDestroy and each OnClick to the handler the form
    // publishes under the row's name; a name the form does not publish
    // raises Exception.
    void ConnectHandlers();

private:
    TComponent* buildComponent(const TComponentDef& def);
    void assignGlyphs();
    TComponent* add(TComponent* component, const TComponentDef& def);
    template <class T>
    T* parentOf(const TComponentDef& def) const;
    template <class T>
    T& requiredParent(const TComponentDef& def) const;

    TForm& form_;
};

#endif
