#ifndef KUVRO_TESTS_VIEWER_COMMON_VIEWERTEST_H
#define KUVRO_TESTS_VIEWER_COMMON_VIEWERTEST_H

// Starts the real main window and About box, as the program does, and
// drives them through the toolkit's ViewerDriver: the fixture of every
// viewer test, whichever toolkit draws the windows.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CommandTail.h"
#include "Kuvro.h"
#include "KuvroMain.h"
#include "NameBuffer.h"
#include "TPtrArray.h"
#include "TempDir.h"
#include "TimFixture.h"
#include "VerDialog.h"
#include "ViewerDriver.h"

class ViewerTest : public testing::Test {
protected:
    void TearDown() override
    {
        Application->FreeForms();
        driver->settle();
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
        driver->started(form);
    }

    // A file of the scratch folder, named as the system names it.
    std::string at(const std::string& name) const { return dir.path() + driver->separator() + name; }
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

    // The status line as the label shows it.
    std::string status() const { return driver->statusLine(); }
    std::string entry(int32_t index) const
    {
        const uint8_t* bytes = form->FileList->GetAt(index);
        return bytes ? reinterpret_cast<const char*>(bytes) : "<none>";
    }
    int pictureWidth() const { return form->Image1->Picture->Bitmap->Width(); }
    int pictureHeight() const { return form->Image1->Picture->Bitmap->Height(); }

    void choose(TMenuItem* item) const { driver->choose(item); }
    void click(TToolButton* button) const { driver->click(button); }

    // The toolbar buttons that need a picture on screen.
    std::vector<TToolButton*> pictureButtons() const
    {
        return {form->ToolButton2, form->ToolButton4, form->ToolButton5, form->ToolButton6, form->ToolButton7};
    }

    std::unique_ptr<ViewerDriver> driver = MakeViewerDriver();
    TempDir dir;
    TForm1* form = nullptr;

private:
    std::vector<std::string> arguments_;
    std::vector<char*> pointers_;
};

#endif
