#pragma once
// Replaces a file so that its path always names either the old file or the
// whole new one, whatever fails in between (a full disk, a quota, a power
// loss after the save reported success).
#include <QByteArrayView>
#include <QString>

enum class SaveResult {
    Saved,
    CannotCreate, // no file could be made beside the target, or the target is no writable file
    WriteFailed,  // the bytes did not all reach the disk; the old file stays
};

// A symbolic link at the path: Follow writes the file it names (as a user
// expects of a document), Replace puts the new file in the link's place.
enum class LinkPolicy { Follow, Replace };

// Writes the bytes to a new file beside the target, checks every write and
// the sync to disk, renames it over the target and syncs the folder. On
// failure the temporary file is removed and the target is untouched, and
// reason (when given) says why: "path: the system's reason". The temporary
// files of the target that an earlier save left when it was killed are
// removed first.
SaveResult SafeSave(const QString& path, QByteArrayView bytes, LinkPolicy links = LinkPolicy::Follow,
                    QString* reason = nullptr);
inline SaveResult SafeSave(const QString& path, QByteArrayView bytes, QString* reason)
{
    return SafeSave(path, bytes, LinkPolicy::Follow, reason);
}

// Called once as a program starts: a write beyond the file-size limit
// (ulimit -f) then fails with "File too large", which a save reports as it
// does a full disk, instead of the signal ending the program.
void IgnoreFileSizeSignal();

// A failure's message with its reason on a line of its own (none: the
// message alone).
QString WithReason(const QString& message, const QString& reason);
