#ifndef KUVRO_PLATFORM_FORMLAYOUT_H
#define KUVRO_PLATFORM_FORMLAYOUT_H

// A form's layout as plain data, the way a designer stores it: the window's
// settings and one row per component. TForm builds its window from it.

#include <cstddef>

enum class TComponentKind {
    ToolBar,
    ToolButton,
    Separator,   // a tool button of style tbsSeparator
    Label,
    ScrollBox,   // fills the rest of the client area
    Image,
    MainMenu,
    MenuItem,
    ImageList,
    OpenDialog,
    SaveDialog,
    BitBtn,
    StaticText,
};

// Height is in pixels as the designer gives it (negative: character height).
// A font without a name is the form's font.
struct TFontDef {
    const char* Name;
    int Height;
    bool Bold;
    bool Italic;
};

struct TComponentDef {
    TComponentKind Kind;
    const char* Name;
    const char* Parent;   // control or menu holding this one; nullptr: the form
    const char* Text;     // caption, hint (tool button) or filter (dialog)
    int Left, Top, Width, Height;
    int ImageIndex;       // glyph in the toolbar's image list, -1 for none
    bool Enabled;
    bool Visible;
    const char* OnClick;  // handler name, nullptr for none
    // Image list: its glyph resources, separated by spaces; image: its
    // picture resource; save dialog: the default extension.
    const char* Extra;
    TFontDef Font;
};

enum class TBorderStyle { bsSizeable, bsSingle };

// The system always chooses where a window opens; its size is the layout's.
struct TFormDef {
    const char* Name;
    const char* Caption;
    int Width, Height;       // whole window with its frame, or client area when ClientSize
    bool ClientSize;         // (a toolkit whose sizes leave the frame out sets both alike)
    TBorderStyle BorderStyle;
    bool SystemMenu;         // close box and system menu in the title bar
    TFontDef Font;
    const char* Menu;        // main menu component, nullptr for none
    const char* OnCreate;
    const char* OnDestroy;
    const TComponentDef* Components;
    size_t ComponentCount;
};

#endif
