#pragma once
#include <QString>

// The running tool's resource bundle: a Qt binary resource file beside the
// program, holding the string table and the tool's other resources under
// ":/bundle/".
namespace ResourceBundle {
// Loads the bundle; false when it is missing or holds no string table.
bool Load(const QString& rccPath);
void Unload();
bool IsLoaded();
// The file the loaded bundle came from; "" when none is loaded.
QString LoadedPath();
// Path of a resource inside the loaded bundle (":/bundle/<name>").
QString Path(const QString& name);
} // namespace ResourceBundle

// Text of a string id of the running tool's table; "" when the id is absent.
QString LoadString(unsigned id);

// Text of a string id of the running tool's table; the English text where
// the tool has none (texts of the shared layer that each tool may translate).
QString ToolText(unsigned id, const char* english);

// Reads "id<TAB>text" lines; in texts "\n", "\r", "\t" and "\\" are escapes.
// Lines that are empty or start with '#' are skipped.
// False for a malformed line or an id given twice.
bool ParseStringTable(const QByteArray& data, QHash<unsigned, QString>* table);

// Resolves the escapes "\n", "\r", "\t" and "\\" of a resource text.
QString UnescapeResourceText(const QString& text);

// A printf-style text of the table ("Station NO: %d") filled with numbers.
template <typename... Args>
QString FormatString(unsigned id, Args... args)
{
    return QString::asprintf(LoadString(id).toUtf8().constData(), args...);
}
