/*
 * Reads and writes settings through a QSettings object that Open creates afresh for each call, so
 * no handle is shared. What is shared are two strings that choose the file, and they must be set
 * before the first access. A change to them redirects later calls but moves no entries.
 */
#include "platform/profile.h"

#include <QCoreApplication>
#include <QSettings>
#include <memory>

namespace {
QString g_company;
QString g_file;

std::unique_ptr<QSettings> Open()
{
    // An explicit file wins over the company and application names.
    if (!g_file.isEmpty())
        return std::make_unique<QSettings>(g_file, QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, g_company,
                                       QCoreApplication::applicationName());
}

QString Key(const QString& section, const QString& entry) { return section + u'/' + entry; }
} // namespace

namespace AppProfile {

void SetRegistryKey(const QString& company) { g_company = company; }

void UseFile(const QString& iniPath) { g_file = iniPath; }

QString FilePath() { return Open()->fileName(); }

QString GetProfileString(const QString& section, const QString& entry, const QString& defaultValue)
{
    return Open()->value(Key(section, entry), defaultValue).toString();
}

int GetProfileInt(const QString& section, const QString& entry, int defaultValue)
{
    bool ok = false;
    const int value = Open()->value(Key(section, entry)).toInt(&ok);
    // A stored "12" gives 12; a missing entry or text such as "abc" clears ok and gives the
    // default.
    return ok ? value : defaultValue;
}

bool WriteProfileString(const QString& section, const QString& entry, const QString& value)
{
    auto settings = Open();
    settings->setValue(Key(section, entry), value);
    // setValue only changes memory; without sync, status could not yet show a failed write.
    settings->sync();
    return settings->status() == QSettings::NoError;
}

bool WriteProfileInt(const QString& section, const QString& entry, int value)
{
    auto settings = Open();
    settings->setValue(Key(section, entry), value);
    settings->sync();
    return settings->status() == QSettings::NoError;
}

void RemoveSection(const QString& section) { Open()->remove(section); }

} // namespace AppProfile
