/*
 * Builds the About box from Form2Layout and maps the layout's handler name BitBtn1Click to the
 * method that closes it.
 */
#include "VerDialog.h"

#include "FormLayouts.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(TComponent* Owner) : TForm(Owner, Form2Layout)
{
}

TNotifyEvent TForm2::MethodAddress(const std::string& name)
{
    static const TPublishedMethod<TForm2> methods[] = {
        {"BitBtn1Click", &TForm2::BitBtn1Click},
    };
    return FindPublishedMethod(this, methods, name);
}

void TForm2::BitBtn1Click(TObject*)
{
    Close();
}
