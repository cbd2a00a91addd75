/*
 * MessageBoxA is shown as a modal Qt message box over the widget behind the handle, with its
 * caption and text taken as plain text in the local 8-bit encoding.
 */
#include "WinApi.h"

#include <QMessageBox>

#include "WindowHandle.h"

int MessageBoxA(HWND hWnd, const char* lpText, const char* lpCaption, UINT uType)
{
    QMessageBox box(WidgetOf(hWnd));
    box.setTextFormat(Qt::PlainText);
    box.setWindowTitle(QString::fromLocal8Bit(lpCaption ? lpCaption : ""));
    box.setText(QString::fromLocal8Bit(lpText ? lpText : ""));
    // Only the low four bits choose the buttons. MB_YESNO gives Yes and No, with Yes as the
    // default, and any result but No returns IDYES; every other kind shows OK alone and returns
    // IDOK.
    if ((uType & 0xF) == MB_YESNO) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::No ? IDNO : IDYES;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return IDOK;
}
