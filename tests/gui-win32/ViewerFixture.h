#ifndef KUVRO_TESTS_GUI_WIN32_VIEWERFIXTURE_H
#define KUVRO_TESTS_GUI_WIN32_VIEWERFIXTURE_H

// Starts the real main window and About box as Win32 windows and drives
// them through the system as a user would: menu commands, toolbar clicks,
// files dropped from the shell, and answers to the modal windows they open.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandTail.h"
#include "Kuvro.h"
#include "KuvroMain.h"
#include "ModalAnswers.h"
#include "TPtrArray.h"
#include "TempDir.h"
#include "TimFixture.h"
#include "VerDialog.h"
#include "Win32Access.h"
#include "WindowDriver.h"

class ViewerTest : public testing::Test {
protected:
    void TearDown() override
    {
        Application->FreeForms();
        driver::PumpMessages();
    }

    // Starts the program with these command-line names.
    void start(const std::vector<std::string>& names = {})
    {
        arguments_ = names;
        pointers_.clear();
        for (std::string& name : arguments_)
            pointers_.push_back(name.data());
        CommandTail.Count = static_cast<int>(pointers_.size());
        CommandTail.Names = pointers_.data();
        Application->CreateForm(Form1);
        Application->CreateForm(Form2);
        form = Form1;
        form->Show();
        driver::PumpMessages();
    }

    // A file of the scratch folder, named as Windows names it.
    std::string at(const std::string& name) const { return dir.path() + "\\" + name; }
    std::string writeTim(const std::string& name, const fixture::Bytes& bytes)
    {
        const std::string path = at(name);
        writeFile(path, bytes);
        return path;
    }
    // A small valid TIM whose width tells it apart from the others.
    std::string writeValid(const std::string& name, int16_t width = 4, int16_t height = 2)
    {
        return writeTim(name, fixture::tim16(width, height,
                                             std::vector<uint16_t>(static_cast<size_t>(width * height), 0x7FFF)));
    }
    std::string writeNotTim(const std::string& name) { return writeTim(name, fixture::Bytes(40, 0x55)); }

    HWND mainWindow() const { return Win32Window(form); }
    // The status line as the label window shows it.
    std::string status() const { return driver::TextOf(Win32Window(form->Label1)); }
    std::string entry(int32_t index) const
    {
        const uint8_t* bytes = form->FileList->GetAt(index);
        return bytes ? reinterpret_cast<const char*>(bytes) : "<none>";
    }
    int pictureWidth() const { return form->Image1->Picture->Bitmap->Width(); }
    int pictureHeight() const { return form->Image1->Picture->Bitmap->Height(); }

    // A menu item chosen from the window's menu bar.
    void choose(TMenuItem* item) const
    {
        EXPECT_TRUE(driver::ChooseMenuCommand(mainWindow(), Win32Command(item))) << item->Name << " is not in the menu";
    }
    // A toolbar button clicked with the mouse; a disabled one takes no click.
    void click(TToolButton* button) const { driver::ClickToolButton(Win32Window(form->ToolBar1), Win32Command(button)); }

    TempDir dir;
    TForm1* form = nullptr;

private:
    std::vector<std::string> arguments_;
    std::vector<char*> pointers_;
};

#endif
