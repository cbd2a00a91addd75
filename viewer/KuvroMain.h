#ifndef KUVRO_VIEWER_KUVROMAIN_H
#define KUVRO_VIEWER_KUVROMAIN_H

// The main window: a list of TIM file names, one shown at a time with its
// status line, paged through from the menus and the toolbar.

#include <cstdint>

#include "NameBuffer.h"
#include "Vcl.h"

class CKuvro;
class CTPtrArray;

class TForm1 : public TForm {
public:
    // The components of the layout, found by their names.
    TToolBar* ToolBar1 = Component<TToolBar>("ToolBar1");
    TOpenDialog* OpenDialog1 = Component<TOpenDialog>("OpenDialog1");
    TSaveDialog* SaveDialog1 = Component<TSaveDialog>("SaveDialog1");
    TScrollBox* ScrollBox1 = Component<TScrollBox>("ScrollBox1");
    TImage* Image1 = Component<TImage>("Image1");
    TMainMenu* MainMenu1 = Component<TMainMenu>("MainMenu1");
    TMenuItem* N1 = Component<TMenuItem>("N1");
    TMenuItem* N2 = Component<TMenuItem>("N2");
    TMenuItem* S1 = Component<TMenuItem>("S1");
    TMenuItem* X1 = Component<TMenuItem>("X1");
    TToolButton* ToolButton1 = Component<TToolButton>("ToolButton1");
    TImageList* ImageList1 = Component<TImageList>("ImageList1");
    TToolButton* ToolButton2 = Component<TToolButton>("ToolButton2");
    TToolButton* ToolButton3 = Component<TToolButton>("ToolButton3");
    TToolButton* ToolButton4 = Component<TToolButton>("ToolButton4");
    TToolButton* ToolButton5 = Component<TToolButton>("ToolButton5");
    TToolButton* ToolButton6 = Component<TToolButton>("ToolButton6");
    TToolButton* ToolButton7 = Component<TToolButton>("ToolButton7");
    TToolButton* ToolButton8 = Component<TToolButton>("ToolButton8");
    TMenuItem* Show1 = Component<TMenuItem>("Show1");
    TMenuItem* N3 = Component<TMenuItem>("N3");
    TMenuItem* N4 = Component<TMenuItem>("N4");
    TMenuItem* N5 = Component<TMenuItem>("N5");
    TMenuItem* N6 = Component<TMenuItem>("N6");
    TMenuItem* N7 = Component<TMenuItem>("N7");
    TMenuItem* N8 = Component<TMenuItem>("N8");
    TMenuItem* N9 = Component<TMenuItem>("N9");
    TMenuItem* N10 = Component<TMenuItem>("N10");
    TMenuItem* Help1 = Component<TMenuItem>("Help1");
    TMenuItem* About1 = Component<TMenuItem>("About1");
    TLabel* Label1 = Component<TLabel>("Label1");

    // The handlers the layout names.
    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void N2Click(TObject* Sender);
    void ToolButton6Click(TObject* Sender);
    void ToolButton5Click(TObject* Sender);
    void ToolButton4Click(TObject* Sender);
    void ToolButton7Click(TObject* Sender);
    void N3Click(TObject* Sender);
    void N8Click(TObject* Sender);
    void N9Click(TObject* Sender);
    void N10Click(TObject* Sender);
    void S1Click(TObject* Sender);
    void X1Click(TObject* Sender);
    void About1Click(TObject* Sender);

    // The viewer's own state; every member starts at zero.
    CTPtrArray* FileList = nullptr;
    int32_t FileCount = 0;
    int32_t CurrentIndex = 0;
    CKuvro* Decoder = nullptr;
    uint8_t* BmpData = nullptr;  // borrowed from Decoder: the image on screen
    int32_t BmpSize = 0;
    char StatusText[kStatusTextSize] = {};

    int32_t OpenEntry(int32_t index);
    void ShowBitmap();
    void UpdateStatus(int32_t index);
    void WMDropFiles(TMessage& Message);

    // Hands WM_DROPFILES to WMDropFiles and every other message on.
    void Dispatch(TMessage& Message) override;

    explicit TForm1(TComponent* Owner);

protected:
    TNotifyEvent MethodAddress(const std::string& name) override;

private:
    void EnableNavigation();
};

extern TForm1* Form1;

#endif
