/*
 * Saves a byte array whole through Qt's QSaveFile.
 */
#include "platform/savefile.h"

#include <QSaveFile>

bool SaveFileAtomically(const QString& path, const QByteArray& data)
{
    QSaveFile file(path);
    // A short write skips commit, so the old file stays.
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit())
        return true;
    file.cancelWriting();
    return false;
}
