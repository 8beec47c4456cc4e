#pragma once
// Menus and toolbars of a tool's resource bundle, described in two text
// files (menus.txt, toolbars.txt) and built into Qt menus and toolbars whose
// actions carry the command ids.
#include "platform/command.h"

#include <QSize>
#include <QString>
#include <map>
#include <vector>

class QMenu;
class QPixmap;
class QMenuBar;
class QToolBar;
class QWidget;

struct MenuItem {
    enum class Kind { Command, Separator, Popup };
    Kind kind = Kind::Popup;
    UINT id = 0;
    QString text; // "&Open...\tCtrl+O": the part after the tab is its key
    std::vector<MenuItem> items;
};

struct ToolBarResource {
    QSize buttonSize;
    QString picture;          // picture strip in the bundle, one per button
    std::vector<UINT> buttons; // command ids; 0 is a separator
};

namespace UiResource {
// menus.txt: "menu <id>", "popup <text>" ... "end", "item <id> <text>",
// "separator", "end" closing the menu; '#' starts a comment line.
bool ParseMenus(const QByteArray& data, std::map<int, MenuItem>* menus, QString* error);
// toolbars.txt: "toolbar <id> <width> <height> <picture>" followed by one
// line of command ids.
bool ParseToolBars(const QByteArray& data, std::map<int, ToolBarResource>* toolBars, QString* error);

// A bitmap of the running tool's bundle ("bitmap<id>.png"); null when the
// bundle lacks it.
QPixmap LoadBitmap(int id);

// The running tool's menus and toolbars; false when the bundle lacks them.
bool LoadMenu(int id, MenuItem* menu);
bool LoadToolBar(int id, ToolBarResource* toolBar);
// The text of a command's first menu item in any menu, without '&' and key.
QString CommandText(UINT id);

// Fills a menu bar; menu keys become accelerators of acceleratorOwner.
void BuildMenuBar(QMenuBar* bar, const MenuItem& menu, CommandRegistry& commands, QWidget* acceleratorOwner);
// Fills a popup menu (a context menu) with the items of a menu's popup.
void BuildPopupMenu(QMenu* menu, const MenuItem& popup, CommandRegistry& commands);
// Fills a toolbar with buttons whose tooltips come from the string of the
// command id ("prompt\ntip"), else from the command's menu text.
bool BuildToolBar(QToolBar* toolBar, const ToolBarResource& resource, CommandRegistry& commands);
} // namespace UiResource
