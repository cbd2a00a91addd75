#include "HandlerRunner.h"

#include <cstdio>
#include <new>
#include <utility>

namespace {

// A function's static, so that it is there for the application object,
// which sets it while the program's statics are made.
TExceptionDisplay& display()
{
    static TExceptionDisplay current;
    return current;
}

void show(const std::exception& e)
{
    if (display())
        display()(e);
    else
        std::fprintf(stderr, "%s\n", e.what());
}

} // namespace

void SetExceptionDisplay(TExceptionDisplay display)
{
    ::display() = std::move(display);
}

void RunGuarded(const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::bad_alloc&) {
        show(EOutOfResources("メモリが足りません。"));
    } catch (const std::exception& e) {
        show(e);
    }
}

void RunHandler(const TNotifyEvent& Handler, TObject* Sender)
{
    RunGuarded([&] { Handler(Sender); });
}
