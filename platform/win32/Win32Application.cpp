// The application's toolkit: the common controls, the message loop and the
// standard display of an exception.

#include "MessageLoop.h"
#include "Native.h"
#include "WideText.h"

namespace {

class Win32Application : public TNativeApplication {
public:
    void Start(const std::string& title) override;
    // The title goes on the error boxes; the taskbar shows the main form's
    // caption, as there is no window of the application's own.
    void SetTitle(const std::string&) override {}
    void RunLoop() override { win32::RunMessageLoop(); }
    void ShowError(const std::string& title, const std::string& text) override;
    void Stop() override {}
};

void Win32Application::Start(const std::string&)
{
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_BAR_CLASSES | ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&controls);
}

void Win32Application::ShowError(const std::string& title, const std::string& text)
{
    MessageBoxW(GetActiveWindow(), Wide(text).c_str(), Wide(title).c_str(), MB_OK | MB_ICONSTOP);
}

} // namespace

std::unique_ptr<TNativeApplication> MakeNativeApplication()
{
    return std::make_unique<Win32Application>();
}
