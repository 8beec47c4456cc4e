#pragma once
// The pages of a PDF file: its page objects; -1 when it cannot be read.
#include <QFile>
#include <QRegularExpression>
#include <QString>

inline int PdfPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return int(QString::fromLatin1(file.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))));
}
