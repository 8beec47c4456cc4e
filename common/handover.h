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

// The launcher's request in curfile.ini: its first line.
enum EHandOverMode { HandOverNone = 0, HandOverOpenProject = 1, HandOverConnect = 2 };

// curfile.ini as the tools read it: line 1 the mode; mode 1: line 2 the
// project; mode 2: lines 2-6 port, baud, "data parity stop" as three digits,
// station and frequency index.
struct HandOverFile {
    EHandOverMode mode = HandOverNone;
    QString projectPath;
    QString port;
    int baud = 0;
    int dataBits = 0;
    int parity = 0;
    int stopBits = 0;
    int station = 0;
    int freqIndex = 0;
};

// False for a malformed file (a mode-1 file without a project, a mode-2 file
// with a missing line before the frequency index, a number that is none or
// a station outside 1-32); a missing frequency index is 0 (50 Hz); a first
// line other than "1" or "2" is mode 0.
bool ParseHandOverFile(const QStringList& lines, HandOverFile* file);
// The lines of the file as the launcher writes it: mode 0 one line, mode 1
// two, mode 2 six ("%d" numbers, the three digits run together).
QStringList FormatHandOverFile(const HandOverFile& file);
