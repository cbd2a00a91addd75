// kuvro-convert: converts PlayStation TIM images into Windows BMP files with
// the same decoder as the viewer, so every BMP holds exactly the bytes the
// viewer would save, or into PNG files; finds the TIMs inside other files.

#include "CommandLine.h"
#include "ConvertMain.h"

int main(int argc, char** argv)
{
    CommandLine arguments(argc, argv);
    return RunKuvroConvert(arguments.argc(), arguments.argv());
}
