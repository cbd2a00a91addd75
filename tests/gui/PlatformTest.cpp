// Behaviour of the component layer that the windows rely on.

#include <QMessageBox>
#include <QPushButton>

#include "ViewerFixture.h"

// Replaces the close button's click handler with one that throws, then presses the button. The
// exception text should reach a message box, no other modal should open, and a later menu command
// should still take effect, which shows the program kept running.
TEST_F(ViewerTest, ExceptionInAHandlerIsShownAndTheProgramGoesOn)
{
    start();
    Form2->BitBtn1->OnClick = [](TObject*) { throw Exception("broken handler"); };
    std::string shown;
    // The one answer copies the text only if the modal is a message box, and closes whatever
    // opened so that Click can return. Any other kind of window leaves shown empty, so the
    // equality check below fails.
    ModalAnswers answers({[&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box != nullptr)
            shown = box->text().toStdString();
        modal->close();
    }});
    Form2->BitBtn1->Click();
    EXPECT_EQ(shown, "broken handler");
    EXPECT_EQ(answers.unexpected(), 0);
    // The command only takes effect if the form still handles input after the exception; here that
    // leaves the toolbar hidden.
    choose(form->N10);  // still running
    EXPECT_FALSE(form->ToolBar1->Visible);
}

namespace {

// A form whose layout names a handler it does not publish.
const TComponentDef kMisnamedRows[] = {
    {TComponentKind::BitBtn, "Button1", nullptr, "OK", 8, 8, 75, 25, -1, true, true, "Buton1Click", nullptr,
     {nullptr, 0, false, false}},
};
// Gives the form the one-row table above with its count of 1. That row names Buton1Click, which
// the form below does not publish.
const TFormDef kMisnamedLayout{
    "MisnamedForm", "Misnamed", 200, 100, true, TBorderStyle::bsSingle, true,
    {nullptr, 0, false, false}, nullptr, nullptr, nullptr, kMisnamedRows, 1,
};

class TMisnamedForm : public TForm {
public:
    explicit TMisnamedForm(TComponent* Owner) : TForm(Owner, kMisnamedLayout) {}
    void Button1Click(TObject*) {}

protected:
    // Turns a handler name from the layout into a member function by looking it up in the
    // published table. The table lists only Button1Click, so the layout's Buton1Click finds
    // nothing.
    TNotifyEvent MethodAddress(const std::string& name) override
    {
        static const TPublishedMethod<TMisnamedForm> methods[] = {{"Button1Click", &TMisnamedForm::Button1Click}};
        return FindPublishedMethod(this, methods, name);
    }
};

} // namespace

// CreateForm must throw an Exception naming the form, the missing handler and the component that
// names it. FreeForms runs whether or not it threw.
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
