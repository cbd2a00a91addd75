/*
 * Keeps a tree of nodes in step with the system's menus. A node owns its menu in menu_ until a
 * window or parent menu takes it, and then only remembers it in attached_; Menu() returns
 * whichever is set. An item sits in its parent's menu only while inserted_ holds, and its position
 * counts only the inserted siblings before it. Changes reach the system menu only for inserted
 * items and are followed by a redraw of the bar.
 */
#include "MenuNode.h"

#include <algorithm>
#include <utility>

#include "WideText.h"

MenuNode::MenuNode() : menu_(CreateMenu())
{
}

MenuNode::MenuNode(MenuNode* parent, UINT command, const std::string& caption, bool enabled, bool visible)
    : parent_(parent), command_(command), caption_(Wide(caption)), enabled_(enabled), visible_(visible)
{
    // Each item of the bar gets a drop-down of its own; an item of a drop-down first turns its
    // parent into an opener, so the parent has a menu to insert into.
    if (parent_->isBar())
        menu_.reset(CreatePopupMenu());
    else
        parent_->ensureMenu();
    parent_->children_.push_back(this);
    if (visible_)
        insert();
}

// Items go before the menus holding them; the menus themselves go with
// their window.
MenuNode::~MenuNode()
{
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    // Children lose their parent and count as not inserted, so none of them reaches back into this
    // node.
    for (MenuNode* child : children_) {
        child->parent_ = nullptr;
        child->inserted_ = false;
    }
}

void MenuNode::AttachTo(HWND window)
{
    window_ = window;
    attached_ = menu_.release();
    SetMenu(window, attached_);
}

void MenuNode::SetCaption(const std::string& caption)
{
    caption_ = Wide(caption);
    if (!inserted_)
        return;
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = caption_.data();
    SetMenuItemInfoW(parent_->Menu(), position(), TRUE, &info);
    redrawBar();
}

std::string MenuNode::Caption() const
{
    return Narrow(caption_);
}

void MenuNode::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    if (!inserted_)
        return;
    EnableMenuItem(parent_->Menu(), position(), MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
    redrawBar();
}

void MenuNode::SetVisible(bool visible)
{
    if (visible == visible_ || isBar())
        return;
    visible_ = visible;
    if (visible) {
        insert();
    } else if (inserted_) {
        // RemoveMenu keeps a drop-down menu alive; this node owns it again.
        const HMENU own = std::exchange(attached_, nullptr);
        RemoveMenu(parent_->Menu(), position(), MF_BYPOSITION);
        menu_.reset(own);
        inserted_ = false;
    }
    redrawBar();
}

UINT MenuNode::position() const
{
    UINT shown = 0;
    // Example: with siblings A shown, B hidden and C shown, C stands at position 1.
    for (const MenuNode* sibling : parent_->children_) {
        if (sibling == this)
            break;
        if (sibling->inserted_)
            ++shown;
    }
    return shown;
}

HMENU MenuNode::ensureMenu()
{
    if (Menu() != nullptr)
        return Menu();
    menu_.reset(CreatePopupMenu());
    // An item already inserted without a drop-down gets it attached at once, and the parent's menu
    // owns it; otherwise menu_ keeps it until insert.
    if (inserted_) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_SUBMENU;
        info.hSubMenu = menu_.get();
        SetMenuItemInfoW(parent_->Menu(), position(), TRUE, &info);
        attached_ = menu_.release();
    }
    return Menu();
}

void MenuNode::insert()
{
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE;
    info.wID = command_;
    info.fState = enabled_ ? MFS_ENABLED : MFS_GRAYED;
    info.dwTypeData = caption_.data();
    if (Menu() != nullptr) {
        info.fMask |= MIIM_SUBMENU;
        info.hSubMenu = Menu();
    }
    // On failure nothing changes: inserted_ stays false and menu_ still owns the drop-down.
    if (!InsertMenuItemW(parent_->Menu(), position(), TRUE, &info))
        return;
    if (menu_)
        attached_ = menu_.release();
    inserted_ = true;
}

void MenuNode::redrawBar() const
{
    const MenuNode* bar = this;
    while (bar->parent_ != nullptr)
        bar = bar->parent_;
    if (bar->window_ != nullptr)
        DrawMenuBar(bar->window_);
}
