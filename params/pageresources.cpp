/*
 * Serves the pages' drop-down lists and bitmaps from the loaded resource bundle, parsing the list
 * file whole and keeping it until the bundle's path changes.
 */
#include "params/pageresources.h"
#include "platform/stringtable.h"
#include "platform/uiresource.h"

#include <QFile>
#include <QHash>

namespace {
using ItemTable = QHash<quint64, QStringList>;

// Template id in the high 32 bits, combo id in the low; the quint32 cast stops a negative combo id
// from overwriting the template half.
quint64 Key(int templateId, int comboId) { return (quint64(quint32(templateId)) << 32) | quint32(comboId); }

ItemTable ReadItems()
{
    ItemTable table;
    QFile file(ResourceBundle::Path(QStringLiteral("pageitems.txt")));
    // PageItems keeps this empty table too, so a failed open is not retried for the same bundle.
    if (!file.open(QIODevice::ReadOnly))
        return table;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t');
        if (fields.size() != 3)
            continue;
        // A repeated template and combo pair replaces the earlier line.
        table.insert(Key(fields[0].toInt(), fields[1].toInt()), fields[2].split(u'|'));
    }
    return table;
}
} // namespace

QStringList PageItems(int templateId, int comboId)
{
    // Read once per bundle: each tool's pages take the lists of its own.
    static QString bundle;
    static ItemTable table;
    if (bundle != ResourceBundle::LoadedPath()) {
        bundle = ResourceBundle::LoadedPath();
        table = ReadItems();
    }
    return table.value(Key(templateId, comboId));
}

QPixmap PageBitmap(int bitmapId)
{
    return UiResource::LoadBitmap(bitmapId);
}
