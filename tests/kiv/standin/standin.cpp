// Stands in for a tool the launcher starts: takes the hand-over file as a
// tool does (reads it, deletes it) and appends what it found to the file
// named by KIV_STANDIN_RECORD, one line per start:
// "<program name>|<argument count>|<hand-over lines joined by ';'>", or
// "-" in place of the lines when there was no hand-over file.
#include "common/handover.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList lines;
    const bool found = ReadHandOverFile(QStringLiteral("curfile.ini"), &lines);
    RemoveHandOverFile(QStringLiteral("curfile.ini"));
    QFile record(QString::fromLocal8Bit(qgetenv("KIV_STANDIN_RECORD")));
    if (!record.open(QIODevice::Append))
        return 2;
    const QString entry = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName() + u'|' + QString::number(argc - 1)
                          + u'|' + (found ? lines.join(u';') : QStringLiteral("-")) + u'\n';
    record.write(entry.toUtf8());
    return 0;
}
