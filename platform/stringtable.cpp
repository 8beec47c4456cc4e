/*
 * Keeps one registered resource bundle and its strings as process-wide state. Load registers the
 * bundle under a fixed root, parses strings.txt from it and fills the table only when the whole
 * text parsed; any failure ends in the unloaded state. With nothing loaded, LoadString gives empty
 * text and ToolText its English.
 */
#include "platform/stringtable.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QResource>

namespace {
QString g_rccPath;
QHash<unsigned, QString> g_strings;
const char* kRoot = "/bundle";
} // namespace

QString UnescapeResourceText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (c != u'\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        // Taking both characters at once keeps an escaped backslash from starting another escape:
        // the three characters \\n give a backslash and the letter n, not a line break.
        const QChar n = text[++i];
        if (n == u'n')
            out += u'\n';
        else if (n == u'r')
            out += u'\r';
        else if (n == u't')
            out += u'\t';
        else if (n == u'\\')
            out += u'\\';
        else {
            // An unknown pair stays whole: \q remains \q.
            out += c;
            out += n;
        }
    }
    return out;
}

bool ParseStringTable(const QByteArray& data, QHash<unsigned, QString>* table)
{
    const QStringList lines = QString::fromUtf8(data).split(u'\n');
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype tab = line.indexOf(u'\t');
        // No tab gives -1 and an empty id gives 0; both are malformed.
        if (tab <= 0)
            return false;
        bool ok = false;
        const unsigned id = line.left(tab).toUInt(&ok);
        if (!ok)
            return false;
        if (table->contains(id))
            return false; // two texts for one id: one of them would be lost
        // Only the first tab separates, so the text may hold further tabs itself.
        table->insert(id, UnescapeResourceText(line.mid(tab + 1)));
    }
    return true;
}

namespace ResourceBundle {

bool Load(const QString& rccPath)
{
    Unload();
    if (!QResource::registerResource(rccPath, kRoot))
        return false;
    // Set before the table is read, because Unload unregisters only when this path is filled.
    g_rccPath = rccPath;
    QFile file(Path("strings.txt"));
    QHash<unsigned, QString> table;
    if (!file.open(QIODevice::ReadOnly) || !ParseStringTable(file.readAll(), &table)) {
        Unload();
        return false;
    }
    g_strings = std::move(table);
    // The program's icon (the main frame's, 128) stands for every window of
    // the tool, dialogs and child windows too.
    if (QFile::exists(Path(QStringLiteral("icon128.png"))) && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setWindowIcon(QIcon(Path(QStringLiteral("icon128.png"))));
    return true;
}

void Unload()
{
    if (!g_rccPath.isEmpty())
        QResource::unregisterResource(g_rccPath, kRoot);
    g_rccPath.clear();
    g_strings.clear();
}

bool IsLoaded() { return !g_rccPath.isEmpty(); }

QString LoadedPath() { return g_rccPath; }

QString Path(const QString& name) { return QStringLiteral(":") + kRoot + u'/' + name; }

} // namespace ResourceBundle

QString LoadString(unsigned id) { return g_strings.value(id); }

QString ToolText(unsigned id, const char* english)
{
    const QString text = LoadString(id);
    return text.isEmpty() ? QString::fromLatin1(english) : text;
}
