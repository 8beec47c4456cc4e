#pragma once
// The per-user folder of the hand-over files between the launcher and the
// tools (curfile.ini, comfile.ini).
#include <QString>
#include <QStringList>

// $XDG_RUNTIME_DIR when it is a folder of this user's, else a private folder
// (mode 0700) below the temporary folder, created without following links.
// "" when no safe folder can be had.
QString HandOverFolder();

// Reads the lines of a hand-over file of the folder. Only a regular file that
// belongs to the user counts; a link, another user's file or a missing one
// gives false.
bool ReadHandOverFile(const QString& name, QStringList* lines);
// Writes it (replacing an old one); false when it cannot be written.
bool WriteHandOverFile(const QString& name, const QStringList& lines);
// Deletes it; a missing file is no error.
void RemoveHandOverFile(const QString& name);
