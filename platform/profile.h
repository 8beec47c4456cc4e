#pragma once
// The application profile: sections and entries as the tools name them, kept
// in an INI file in the user's configuration folder (QSettings).
#include <QString>

namespace AppProfile {
// The folder name under the configuration folder (the profile's registry key);
// the file is named after the application.
void SetRegistryKey(const QString& company);
// Uses this file instead (tests).
void UseFile(const QString& iniPath);
QString FilePath();

QString GetProfileString(const QString& section, const QString& entry, const QString& defaultValue = QString());
int GetProfileInt(const QString& section, const QString& entry, int defaultValue);
bool WriteProfileString(const QString& section, const QString& entry, const QString& value);
bool WriteProfileInt(const QString& section, const QString& entry, int value);
// Removes a whole section.
void RemoveSection(const QString& section);
} // namespace AppProfile
