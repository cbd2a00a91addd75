#ifndef KUVRO_PLATFORM_APPLICATION_H
#define KUVRO_PLATFORM_APPLICATION_H

// The application object: sets up the toolkit, creates and owns the forms,
// runs the message loop, and is what shows any exception that escapes a
// handler (it sets the handler runner's display, HandlerRunner.h).

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "Classes.h"

class TForm;
class TNativeApplication;

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Starts the toolkit (once), with the Japanese translations of its own
    // dialogs, the font substitutes and the application icon MAINICON.
    void Initialize();
    TProperty<std::string> Title;
    // The first form created.
    TForm* MainForm = nullptr;

    // Creates a form owned by the application, stores it in Reference and
    // then runs its OnCreate.
    template <class T>
    void CreateForm(T*& Reference)
    {
        Reference = new T(this);
        AddForm(Reference);
    }

    // Shows the main form and runs the message loop until it closes, then
    // frees the forms and closes the toolkit.
    void Run();
    // Frees every form, the last created first.
    void FreeForms();
    // Frees the forms and closes the toolkit; Initialize may start it again.
    void Finish();

    // Shows E in a message box titled Title, or on the standard error
    // while the toolkit is not started.
    void ShowException(const std::exception& E);

private:
    void AddForm(TForm* form);
    std::vector<TForm*> forms_;
    std::string title_;
    std::unique_ptr<TNativeApplication> native_;
};

extern TApplication* Application;

#endif
