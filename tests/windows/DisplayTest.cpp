// The programs' windows under the test runner: a real window with a
// Japanese caption, and the application icon loaded by the system.

#include <gtest/gtest.h>

#include <string>

#include <windows.h>

#include "Utf16.h"
#include "WinResources.h"

namespace {

TEST(Display, WindowKeepsItsJapaneseCaption)
{
    const std::wstring caption = L"Kuvro\x306E\x30D0\x30FC\x30B8\x30E7\x30F3\x60C5\x5831"; // Kuvroのバージョン情報
    // STATIC is a class the system registers, so no window class of the test's own is needed.
    HWND window = ::CreateWindowExW(0, L"STATIC", caption.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                    CW_USEDEFAULT, 417, 128, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    // A null window means there is no desktop to create it on; the system's error code is
    // reported.
    ASSERT_NE(window, nullptr) << "no display for windows: " << ::GetLastError();
    ::ShowWindow(window, SW_SHOWNOACTIVATE);
    wchar_t text[64] = {};
    // The returned length excludes the terminator: 13 characters for this caption, well inside 64.
    EXPECT_EQ(::GetWindowTextW(window, text, 64), static_cast<int>(caption.size()));
    EXPECT_EQ(std::wstring(text), caption);
    EXPECT_TRUE(::DestroyWindow(window));
}

TEST(Display, MainIconLoadsAsAnIconWithAMask)
{
    std::wstring path;
    ASSERT_TRUE(Utf8ToUtf16(KUVRO_CONVERT_PROGRAM, path));
    // Loaded as a data file, the program's resources can be read without running its code.
    HMODULE program = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(program, nullptr);
    for (int size : {32, 16}) {
        // LoadImageW picks from the MAINICON group the image of the size asked for, once at 32 and
        // once at 16.
        HICON icon = static_cast<HICON>(::LoadImageW(program, KUVRO_MAINICON, IMAGE_ICON, size, size, 0));
        ASSERT_NE(icon, nullptr) << size;
        ICONINFO info{};
        ASSERT_TRUE(::GetIconInfo(icon, &info)) << size;
        // fIcon tells an icon from a cursor, and a mask bitmap must be present.
        EXPECT_TRUE(info.fIcon);
        EXPECT_NE(info.hbmMask, nullptr);
        BITMAP colour{};
        ASSERT_NE(::GetObjectW(info.hbmColor, sizeof colour, &colour), 0);
        EXPECT_EQ(colour.bmWidth, size);
        EXPECT_EQ(colour.bmHeight, size);
        ::DeleteObject(info.hbmColor);
        ::DeleteObject(info.hbmMask);
        ::DestroyIcon(icon);
    }
    ::FreeLibrary(program);
}

} // namespace
