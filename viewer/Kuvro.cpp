// The entry point: keeps the names given to the program, creates the main
// window and the About box and runs until the main window closes.

#include "CommandLine.h"
#include "CommandTail.h"
#include "KuvroMain.h"
#include "VerDialog.h"

int main(int argc, char* argv[])
{
    CommandLine arguments(argc, argv);
    CommandTail.Count = arguments.argc() > 1 ? arguments.argc() - 1 : 0;
    CommandTail.Names = arguments.argv() + 1;
    try {
        Application->Initialize();
        Application->Title = "Kuvro for Windows95";
        Application->CreateForm(Form1);
        Application->CreateForm(Form2);
        Application->Run();
    } catch (const Exception& exception) {
        Application->ShowException(exception);
    }
    Application->Finish();  // after a failed start; Run has done it otherwise
    return 0;
}
