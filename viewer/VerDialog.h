#ifndef KUVRO_VIEWER_VERDIALOG_H
#define KUVRO_VIEWER_VERDIALOG_H

// The About box: icon, name and version, two credit lines, a close button.

#include "Vcl.h"

class TForm2 : public TForm {
public:
    TImage* Image1 = Component<TImage>("Image1");
    TBitBtn* BitBtn1 = Component<TBitBtn>("BitBtn1");
    TStaticText* StaticText1 = Component<TStaticText>("StaticText1");
    TStaticText* StaticText2 = Component<TStaticText>("StaticText2");
    TStaticText* StaticText3 = Component<TStaticText>("StaticText3");

    void BitBtn1Click(TObject* Sender);

    explicit TForm2(TComponent* Owner);

protected:
    TNotifyEvent MethodAddress(const std::string& name) override;
};

extern TForm2* Form2;

#endif
