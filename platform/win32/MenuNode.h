#ifndef KUVRO_PLATFORM_WIN32_MENUNODE_H
#define KUVRO_PLATFORM_WIN32_MENUNODE_H

// A window's menu bar and its items as the system's menus: an item of the
// bar opens a drop-down menu, an item of a drop-down menu sends WM_COMMAND
// with its command number. A caption's '&' marks the access letter.

#include "Win32.h"

#include <string>
#include <vector>

#include "Handles.h"

class MenuNode {
public:
    // The bar of a window; it belongs to the window once attached.
    MenuNode();
    // An item of parent's menu, after the items added before it. An item of
    // the bar opens a drop-down menu; any other item sends command.
    MenuNode(MenuNode* parent, UINT command, const std::string& caption, bool enabled, bool visible);
    ~MenuNode();
    MenuNode(const MenuNode&) = delete;
    MenuNode& operator=(const MenuNode&) = delete;

    void AttachTo(HWND window);
    HMENU Menu() const { return menu_.get() != nullptr ? menu_.get() : attached_; }
    UINT Command() const { return command_; }

    void SetCaption(const std::string& caption);
    std::string Caption() const;
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }
    void SetVisible(bool visible);
    bool Visible() const { return visible_; }

private:
    bool isBar() const { return parent_ == nullptr; }
    // Where the item stands among the shown items of its parent's menu.
    UINT position() const;
    // Makes this item open a drop-down menu, so it can hold items.
    HMENU ensureMenu();
    void insert();
    void redrawBar() const;

    MenuNode* parent_ = nullptr;
    std::vector<MenuNode*> children_;
    MenuHandle menu_;          // the menu this node holds, while not inside another
    HMENU attached_ = nullptr; // that menu once a window or a parent menu owns it
    HWND window_ = nullptr;    // the window a bar is attached to
    UINT command_ = 0;
    std::wstring caption_;
    bool enabled_ = true;
    bool visible_ = true;
    bool inserted_ = false;
};

#endif
