// The GUI tests share one application object, as the program does.

#include <gtest/gtest.h>

#include "Application.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    Application->Initialize();
    Application->Title = "Kuvro for Windows95";
    const int result = RUN_ALL_TESTS();
    Application->Finish();
    return result;
}
