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

// A save in the making: a new file beside the target, written through
// Write or by name (for a library that opens its output itself), put over
// the target by Commit. Until then the target is untouched; a failure, or
// a SaveFile gone without a Commit, removes the new file. The temporary
// files of the target that an earlier save left when it was killed are
// removed first.
class SaveFile {
public:
    explicit SaveFile(const QString& path, LinkPolicy links = LinkPolicy::Follow);
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // The file the save replaces (a followed link's end).
    const QString& Target() const { return m_target; }
    // The new file's path while the save goes on; empty once it failed.
    QString TemporaryPath() const;
    // Appends the bytes, unbuffered; false (and failed) when they did not all
    // reach the file.
    bool Write(QByteArrayView bytes);
    // Syncs the new file to disk, renames it over the target and syncs the
    // folder. The first failure's result stays.
    SaveResult Commit();
    // Ends the save as failed for why (the first failure's reason stays).
    SaveResult Fail(SaveResult result, const QString& why);
    // "target: why" once the save failed; else empty.
    const QString& Reason() const { return m_reason; }

private:
    void Discard();

    QString m_target;
    QByteArray m_tempName;
    int m_fd = -1;
    bool m_failed = false;
    SaveResult m_result = SaveResult::Saved;
    QString m_reason;
};

// Writes the bytes as a SaveFile does, in one go. On failure reason (when
// given) says why: "path: the system's reason".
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
