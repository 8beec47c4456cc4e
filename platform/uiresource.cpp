/*
 * Turns the bundle's text descriptions into Qt menus and toolbars in two steps: the parsers fill
 * plain trees and records keyed by id, and the builders walk these and bind the actions they
 * create to the command registry. LoadMenu, LoadToolBar and CommandText read and parse their file
 * again on each call, so they follow whichever bundle is loaded. A missing file reads as empty and
 * yields no entries.
 */
#include "platform/uiresource.h"
#include "platform/stringtable.h"

#include <QAction>
#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QToolBar>

namespace {
QByteArray ReadBundleFile(const QString& name)
{
    QFile file(ResourceBundle::Path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Trimming drops indentation and the carriage return of a CRLF file. Blank lines stay in the list
// so that the parsers' line numbers match the file.
QStringList Lines(const QByteArray& data)
{
    QStringList lines = QString::fromUtf8(data).split(u'\n');
    for (QString& line : lines)
        line = line.trimmed();
    return lines;
}

// "keyword rest of line"
std::pair<QString, QString> SplitKeyword(const QString& line)
{
    // Only the first blank splits, so texts keep their own: "item 101 Save As" gives "item" and
    // "101 Save As", and a second call on the rest gives "101" and "Save As".
    const qsizetype blank = line.indexOf(u' ');
    if (blank < 0)
        return {line, QString()};
    return {line.left(blank), line.mid(blank + 1).trimmed()};
}

std::map<int, MenuItem> BundleMenus()
{
    std::map<int, MenuItem> menus;
    QString error;
    UiResource::ParseMenus(ReadBundleFile(QStringLiteral("menus.txt")), &menus, &error);
    return menus;
}

QString PlainText(QString text)
{
    text = text.section(u'\t', 0, 0);
    text.remove(u'&');
    return text;
}

// Searches depth first in menu order, so the first match wins. The pointer leads into menu and is
// good only while that lives.
const MenuItem* FindCommand(const MenuItem& menu, UINT id)
{
    for (const MenuItem& item : menu.items) {
        if (item.kind == MenuItem::Kind::Command && item.id == id)
            return &item;
        if (item.kind == MenuItem::Kind::Popup) {
            if (const MenuItem* found = FindCommand(item, id))
                return found;
        }
    }
    return nullptr;
}

void FillMenu(QMenu* menu, const MenuItem& popup, CommandRegistry& commands, QWidget* owner, QObject* keyParent)
{
    for (const MenuItem& item : popup.items) {
        switch (item.kind) {
        case MenuItem::Kind::Separator:
            menu->addSeparator();
            break;
        case MenuItem::Kind::Popup:
            FillMenu(menu->addMenu(item.text), item, commands, owner, keyParent);
            break;
        case MenuItem::Kind::Command: {
            // The menu shows the key after the tab; a separate action carries
            // it, so a key runs the command's current state, not the
            // state of the menu's last opening.
            commands.Bind(menu->addAction(item.text), item.id, CommandRegistry::Refresh::WhenMenuOpens);
            const QString key = item.text.section(u'\t', 1);
            // Popup menus are filled without an owner: their items show the key but get no
            // shortcut action.
            if (!key.isEmpty() && owner) {
                auto* accelerator = new QAction(keyParent);
                // Portable text reads key names such as Ctrl+O the same way in every user
                // language.
                accelerator->setShortcut(QKeySequence::fromString(key, QKeySequence::PortableText));
                accelerator->setAutoRepeat(false);
                // Adding an action to a widget does not pass ownership; keyParent, the menu bar,
                // deletes it, which also takes the key away from the owner.
                owner->addAction(commands.BindKey(accelerator, item.id));
            }
            break;
        }
        }
    }
    commands.Track(menu);
}
} // namespace

namespace UiResource {

// Fills menus while reading, so on false the map still holds what came before the bad line,
// possibly a menu only partly filled. error is written only on failure and must not be null.
bool ParseMenus(const QByteArray& data, std::map<int, MenuItem>* menus, QString* error)
{
    std::vector<MenuItem*> open; // the menu and its popups being filled
    int menuId = 0;
    int lineNo = 0;
    for (const QString& line : Lines(data)) {
        ++lineNo;
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const auto [keyword, rest] = SplitKeyword(line);
        const auto fail = [&] {
            *error = QStringLiteral("menus.txt line %1: %2").arg(lineNo).arg(line);
            return false;
        };
        if (keyword == u"menu") {
            bool ok = false;
            menuId = rest.toInt(&ok);
            if (!ok || !open.empty())
                return fail();
            // A menu id given again replaces the earlier menu.
            MenuItem& menu = (*menus)[menuId];
            menu = MenuItem {};
            open.push_back(&menu);
        } else if (open.empty()) {
            return fail();
        } else if (keyword == u"popup") {
            MenuItem popup;
            popup.text = UnescapeResourceText(rest);
            open.back()->items.push_back(std::move(popup));
            // This pointer into the parent's vector stays good because only the innermost open
            // entry gets new items; the parent grows again only after the popup's own end has
            // popped it.
            open.push_back(&open.back()->items.back());
        } else if (keyword == u"item") {
            const auto [idText, text] = SplitKeyword(rest);
            bool ok = false;
            MenuItem item {MenuItem::Kind::Command, idText.toUInt(&ok), UnescapeResourceText(text), {}};
            if (!ok || text.isEmpty())
                return fail();
            open.back()->items.push_back(std::move(item));
        } else if (keyword == u"separator") {
            open.back()->items.push_back(MenuItem {MenuItem::Kind::Separator, 0, {}, {}});
        } else if (keyword == u"end") {
            // The end that closes the menu itself empties the stack; from then on only a menu line
            // is accepted.
            open.pop_back();
        } else {
            return fail();
        }
    }
    if (!open.empty()) {
        *error = QStringLiteral("menus.txt: menu %1 has no end").arg(menuId);
        return false;
    }
    return true;
}

bool ParseToolBars(const QByteArray& data, std::map<int, ToolBarResource>* toolBars, QString* error)
{
    // Points into the map, whose elements do not move as it grows. While it is set, the next line
    // that is neither blank nor a comment is read as command ids, whatever it starts with.
    ToolBarResource* pending = nullptr;
    int lineNo = 0;
    for (const QString& line : Lines(data)) {
        ++lineNo;
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        bool ok = true;
        if (!pending) {
            if (fields.size() != 5 || fields[0] != u"toolbar") {
                ok = false;
            } else {
                bool w = false, h = false, i = false;
                ToolBarResource& bar = (*toolBars)[fields[1].toInt(&i)];
                bar = ToolBarResource {QSize(fields[2].toInt(&w), fields[3].toInt(&h)), fields[4], {}};
                ok = w && h && i;
                pending = &bar;
            }
        } else {
            for (const QString& field : fields) {
                bool idOk = false;
                pending->buttons.push_back(field.toUInt(&idOk));
                ok = ok && idOk;
            }
            pending = nullptr;
        }
        if (!ok) {
            *error = QStringLiteral("toolbars.txt line %1: %2").arg(lineNo).arg(line);
            return false;
        }
    }
    return true;
}

QPixmap LoadBitmap(int id) { return QPixmap(ResourceBundle::Path(QStringLiteral("bitmap%1.png").arg(id))); }

bool LoadMenu(int id, MenuItem* menu)
{
    const std::map<int, MenuItem> menus = BundleMenus();
    const auto it = menus.find(id);
    if (it == menus.end())
        return false;
    *menu = it->second;
    return true;
}

bool LoadToolBar(int id, ToolBarResource* toolBar)
{
    std::map<int, ToolBarResource> toolBars;
    QString error;
    ParseToolBars(ReadBundleFile(QStringLiteral("toolbars.txt")), &toolBars, &error);
    const auto it = toolBars.find(id);
    if (it == toolBars.end())
        return false;
    *toolBar = it->second;
    return true;
}

QString CommandText(UINT id)
{
    for (const auto& [menuId, menu] : BundleMenus()) {
        if (const MenuItem* item = FindCommand(menu, id))
            return PlainText(item->text);
    }
    return QString();
}

void BuildMenuBar(QMenuBar* bar, const MenuItem& menu, CommandRegistry& commands, QWidget* acceleratorOwner)
{
    for (const MenuItem& popup : menu.items) {
        // Only popups become titles of the bar; a command or separator directly under the menu is
        // passed over.
        if (popup.kind == MenuItem::Kind::Popup)
            FillMenu(bar->addMenu(popup.text), popup, commands, acceleratorOwner, bar);
    }
}

void BuildPopupMenu(QMenu* menu, const MenuItem& popup, CommandRegistry& commands)
{
    FillMenu(menu, popup, commands, nullptr, nullptr);
}

bool BuildToolBar(QToolBar* toolBar, const ToolBarResource& resource, CommandRegistry& commands)
{
    const QPixmap strip(ResourceBundle::Path(resource.picture));
    // Tested before the toolbar is touched, so false leaves it unchanged.
    if (strip.isNull())
        return false;
    toolBar->setIconSize(resource.buttonSize);
    int picture = 0;
    for (const UINT id : resource.buttons) {
        if (id == 0) {
            toolBar->addSeparator();
            continue;
        }
        // The picture index moves on only for buttons, as separators have no image in the strip:
        // with ids 101 0 102 and a width of 16, 101 is cut at x = 0 and 102 at x = 16.
        const QPixmap icon = strip.copy(picture++ * resource.buttonSize.width(), 0, resource.buttonSize.width(),
                                        resource.buttonSize.height());
        const QString prompt = LoadString(id);
        // For "Opens a file\nOpen" the tip is "Open" and the status text "Opens a file"; without a
        // second part the command's menu text becomes the tip.
        QString tip = prompt.section(u'\n', 1);
        if (tip.isEmpty())
            tip = CommandText(id);
        auto* action = new QAction(QIcon(icon), tip, toolBar);
        action->setToolTip(tip);
        action->setStatusTip(prompt.section(u'\n', 0, 0));
        toolBar->addAction(commands.Bind(action, id));
    }
    return true;
}

} // namespace UiResource
