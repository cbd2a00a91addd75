#ifndef KUVRO_PLATFORM_FORMBUILDER_H
#define KUVRO_PLATFORM_FORMBUILDER_H

// Builds a form's window and components from its layout rows, and joins
// each control to the handler its row names.

#include <QString>

#include "FormLayout.h"

class QWidget;
class TComponent;
class TForm;

class FormBuilder {
public:
    explicit FormBuilder(TForm& form) : form_(form) {}
    void Build();
    void ConnectHandlers();

private:
    void buildWindow();
    void buildComponent(const TComponentDef& def);
    void assignGlyphs();
    QWidget* clientArea();
    void place(QWidget* widget, const TComponentDef& def);
    void add(TComponent* component, const TComponentDef& def);
    template <class T>
    T* parentOf(const TComponentDef& def) const;

    TForm& form_;
};

#endif
