#include "KuvroMain.h"

#include <cstdio>

#include "CommandTail.h"
#include "FileHelpers.h"
#include "FormLayouts.h"
#include "Kuvro.h"
#include "NameBuffer.h"
#include "PathHelpers.h"
#include "TPtrArray.h"
#include "VerDialog.h"

TForm1* Form1 = nullptr;

namespace {

// The messages naming a chosen path hold the longest path and their text;
// a longer path is cut, never overrun.
constexpr size_t kMessageSize = kNameBufferSize + 64;

} // namespace

TForm1::TForm1(TComponent* Owner) : TForm(Owner, Form1Layout)
{
}

TNotifyEvent TForm1::MethodAddress(const std::string& name)
{
    static const TPublishedMethod<TForm1> methods[] = {
        {"FormCreate", &TForm1::FormCreate},
        {"FormDestroy", &TForm1::FormDestroy},
        {"N2Click", &TForm1::N2Click},
        {"ToolButton6Click", &TForm1::ToolButton6Click},
        {"ToolButton5Click", &TForm1::ToolButton5Click},
        {"ToolButton4Click", &TForm1::ToolButton4Click},
        {"ToolButton7Click", &TForm1::ToolButton7Click},
        {"N3Click", &TForm1::N3Click},
        {"N8Click", &TForm1::N8Click},
        {"N9Click", &TForm1::N9Click},
        {"N10Click", &TForm1::N10Click},
        {"S1Click", &TForm1::S1Click},
        {"X1Click", &TForm1::X1Click},
        {"About1Click", &TForm1::About1Click},
    };
    return FindPublishedMethod(this, methods, name);
}

void TForm1::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_DROPFILES:
        WMDropFiles(Message);
        break;
    default:
        TForm::Dispatch(Message);
    }
}

// Save, back five, previous, next, forward five: enabled by the first
// picture shown and never disabled again.
void TForm1::EnableNavigation()
{
    ToolButton2->Enabled = true;
    ToolButton4->Enabled = true;
    ToolButton5->Enabled = true;
    ToolButton6->Enabled = true;
    ToolButton7->Enabled = true;
}

void TForm1::FormCreate(TObject*)
{
    Decoder = new CKuvro;
    FileList = new CTPtrArray;
    FileCount = 0;
    CurrentIndex = 0;
    DragAcceptFiles(Handle, TRUE);

    // Every argument is one name, spaces and all.
    int32_t count = 0;
    NameBuffer name;
    for (int i = 0; i < CommandTail.Count; ++i) {
        const int32_t length = CopyName(name.data(), name.size(), CommandTail.Names[i]);
        FileList->Add(name.data(), static_cast<uint32_t>(length) + 1);
        ++count;
    }

    if (count > 0) {
        FileCount = count;
        if (Decoder->Open(reinterpret_cast<const char*>(FileList->GetAt(0))) == 0) {
            ShowBitmap();
            UpdateStatus(0);
            EnableNavigation();
        }
    }
    CurrentIndex = 0;
}

void TForm1::FormDestroy(TObject*)
{
    delete Decoder;
    Decoder = nullptr;
    delete FileList;
    FileList = nullptr;
}

int32_t TForm1::OpenEntry(int32_t index)
{
    const char* path = reinterpret_cast<const char*>(FileList->GetAt(index));
    if (path == nullptr)
        return 1;
    if (Decoder->Open(path) != 0)
        return 1;
    ShowBitmap();
    UpdateStatus(index);
    return 0;
}

void TForm1::ShowBitmap()
{
    BmpSize = Decoder->BitmapSize;
    BmpData = Decoder->Bitmap;
    // The stream reads the image where the decoder built it: a picture
    // costs its file, its BMP file image and its pixels, no second image.
    TMemoryStream stream;
    stream.SetPointer(BmpData, BmpSize);
    Image1->Picture->Bitmap->LoadFromStream(&stream);
}

void TForm1::UpdateStatus(int32_t index)
{
    // Entries are cut to the name buffer, so any base name fits.
    NameBuffer name;
    if (const char* path = reinterpret_cast<const char*>(FileList->GetAt(index)))
        ExtractBaseName(name.data(), path);
    const int written =
        std::snprintf(StatusText, sizeof StatusText, "(%4d/%4d) %s", CurrentIndex + 1, FileCount, name.data());
    EndCutBetweenCharacters(StatusText, sizeof StatusText, written);
    Label1->Caption = StatusText;
    EnableNavigation();
}

void TForm1::About1Click(TObject*)
{
    Form2->ShowModal();
}

// Opening files: the Open dialog and files dropped from the file manager.

void TForm1::N2Click(TObject*)
{
    if (!OpenDialog1->Execute())
        return;
    FileList->RemoveAll();
    NameBuffer name;
    const int32_t length = CopyName(name.data(), name.size(), OpenDialog1->FileName.c_str());
    FileList->Add(name.data(), static_cast<uint32_t>(length) + 1);
    FileCount = 1;
    CurrentIndex = 0;
    if (Decoder->Open(name.data()) != 0)
        return;
    ShowBitmap();
    UpdateStatus(0);
    EnableNavigation();
}

void TForm1::WMDropFiles(TMessage& Message)
{
    HDROP drop = reinterpret_cast<HDROP>(Message.WParam);
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFFu, nullptr, 255);
    FileList->RemoveAll();
    NameBuffer name;
    for (UINT i = 0; i < count; ++i) {
        const UINT length = DragQueryFileA(drop, i, name.data(), static_cast<UINT>(name.size()));
        FileList->Add(name.data(), length + 1);
    }
    DragFinish(drop);
    FileCount = static_cast<int32_t>(count);
    CurrentIndex = 0;
    OpenEntry(0);
}

// Moving through the list. A move stores the new position first and then
// tries the entry; the position stays when the entry cannot be shown.

void TForm1::ToolButton6Click(TObject*)
{
    if (CurrentIndex + 1 < FileCount) {
        CurrentIndex = CurrentIndex + 1;
        OpenEntry(CurrentIndex);
    }
}

void TForm1::ToolButton5Click(TObject*)
{
    if (CurrentIndex > 0) {
        CurrentIndex = CurrentIndex - 1;
        OpenEntry(CurrentIndex);
    }
}

void TForm1::ToolButton4Click(TObject*)
{
    if (FileCount != 0 && CurrentIndex != 0) {
        CurrentIndex = CurrentIndex - 5;
        if (CurrentIndex < 0)
            CurrentIndex = 0;
        OpenEntry(CurrentIndex);
    }
}

void TForm1::ToolButton7Click(TObject*)
{
    if (FileCount != 0 && CurrentIndex + 1 < FileCount) {
        CurrentIndex = CurrentIndex + 5;
        if (CurrentIndex >= FileCount)
            CurrentIndex = FileCount - 1;
        OpenEntry(CurrentIndex);
    }
}

void TForm1::N3Click(TObject*)
{
    if (FileCount != 0 && CurrentIndex > 0) {
        CurrentIndex = 0;
        OpenEntry(CurrentIndex);
    }
}

void TForm1::N8Click(TObject*)
{
    if (FileCount != 0 && CurrentIndex < FileCount - 1) {
        CurrentIndex = FileCount - 1;
        OpenEntry(CurrentIndex);
    }
}

// The toolbar carries the status line, so both go and come back together.

void TForm1::N9Click(TObject*)
{
    ToolBar1->Visible = true;
}

void TForm1::N10Click(TObject*)
{
    ToolBar1->Visible = false;
}

void TForm1::X1Click(TObject*)
{
    Close();
}

// Saving the picture on screen as a BMP file.

void TForm1::S1Click(TObject*)
{
    if (FileCount <= 0)
        return;
    if (BmpData == nullptr)  // no picture shown yet: nothing to save
        return;

    const char* entry = reinterpret_cast<const char*>(FileList->GetAt(CurrentIndex));
    if (entry == nullptr)
        return;
    NameBuffer proposal;
    StripExtension(proposal.data(), entry);
    AppendSuffix(proposal.data(), proposal.size(), ".bmp");

    SaveDialog1->FileName = proposal.data();
    if (!SaveDialog1->Execute())
        return;

    const std::string chosen = SaveDialog1->FileName;
    if (GetFileLength(chosen.c_str()) != -1) {
        NameBuffer question(kMessageSize);
        const int written = std::snprintf(question.data(), question.size(), "'%s'はすでに存在します。\n上書きしますか？",
                                          chosen.c_str());
        EndCutBetweenCharacters(question.data(), question.size(), written);
        if (MessageBoxA(Handle, question.data(), "上書き確認", MB_YESNO) == IDNO)
            return;
    }

    if (WriteFileBytes(chosen.c_str(), BmpData, BmpSize) != 0) {
        NameBuffer message(kMessageSize);
        const int written = std::snprintf(message.data(), message.size(), "'%s'に書き込めませんでした。", chosen.c_str());
        EndCutBetweenCharacters(message.data(), message.size(), written);
        MessageBoxA(Handle, message.data(), "保存エラー", MB_OK);
    }
}
