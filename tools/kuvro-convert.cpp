// kuvro-convert: converts PlayStation TIM images into Windows BMP files with
// the same decoder as the viewer, so every BMP holds exactly the bytes the
// viewer would save.

#include "ConvertMain.h"

int main(int argc, char** argv)
{
    return RunKuvroConvert(argc, argv);
}
