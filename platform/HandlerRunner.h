#ifndef KUVRO_PLATFORM_HANDLERRUNNER_H
#define KUVRO_PLATFORM_HANDLERRUNNER_H

// Runs the program's code for the components and the windows: the
// handlers of clicks, of a form's creation and destruction, and the
// messages a window routes. No exception escapes: each is shown by the
// display the application sets, and the program goes on.

#include <exception>
#include <functional>

#include "Classes.h"

// Shows an exception that escaped a handler.
using TExceptionDisplay = std::function<void(const std::exception&)>;

// Sets what shows an exception that escapes a handler (the application
// sets its own); an empty one writes its text to the standard error.
void SetExceptionDisplay(TExceptionDisplay display);

// Runs work; std::bad_alloc is shown as EOutOfResources, any other
// std::exception as it is.
void RunGuarded(const std::function<void()>& work);

// Runs Handler(Sender) as RunGuarded does.
void RunHandler(const TNotifyEvent& Handler, TObject* Sender);

#endif
