// Building a form from its layout: a handler the layout names must be one
// the form publishes.

#include "ViewerTest.h"

namespace {

// A form whose layout names a handler it does not publish.
const TComponentDef kMisnamedRows[] = {
    {TComponentKind::BitBtn, "Button1", nullptr, "OK", 8, 8, 75, 25, -1, true, true, "Buton1Click", nullptr,
     {nullptr, 0, false, false}},
};
const TFormDef kMisnamedLayout{
    "MisnamedForm", "Misnamed", 200, 100, true, TBorderStyle::bsSingle, true,
    {nullptr, 0, false, false}, nullptr, nullptr, nullptr, kMisnamedRows, 1,
};

class TMisnamedForm : public TForm {
public:
    explicit TMisnamedForm(TComponent* Owner) : TForm(Owner, kMisnamedLayout) {}
    void Button1Click(TObject*) {}

protected:
    TNotifyEvent MethodAddress(const std::string& name) override
    {
        static const TPublishedMethod<TMisnamedForm> methods[] = {{"Button1Click", &TMisnamedForm::Button1Click}};
        return FindPublishedMethod(this, methods, name);
    }
};

} // namespace

TEST(FormBuild, HandlerNameTheFormDoesNotPublishIsAnError)
{
    TMisnamedForm* form = nullptr;
    try {
        Application->CreateForm(form);
        ADD_FAILURE() << "the form was built";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Form MisnamedForm publishes no handler Buton1Click (named by Button1)");
    }
    Application->FreeForms();
}
