// The GUI tests share one application object, as the program does. They
// run on Qt's offscreen platform and keep Qt's settings (the file dialog's
// history) in a configuration folder of their own, never the user's.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "Application.h"
#include "TempDir.h"

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    const TempDir config;
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.path()));
    testing::InitGoogleTest(&argc, argv);
    Application->Initialize();
    Application->Title = "Kuvro for Windows95";
    const int result = RUN_ALL_TESTS();
    Application->Finish();
    return result;
}
