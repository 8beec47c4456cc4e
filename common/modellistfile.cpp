/*
 * Splits a model list into names and descriptions that stay parallel: each marker line adds an
 * entry to both, and later lines extend the last description.
 */
#include "common/modellistfile.h"

#include "common/codepage.h"

#include "platform/readfile.h"

#include <QList>

namespace {
constexpr int kShortestLine = 5;
} // namespace

bool ReadModelListFile(const QString& path, const QString& typeMarker, ModelList* list)
{
    QByteArray data;
    if (!ReadWholeFile(path, &data))
        return false;
    ModelList read;
    for (const QByteArray& raw : data.split('\n')) {
        const QString line = FromCodePage(raw).trimmed();
        if (line.size() < kShortestLine)
            continue;
        if (line.startsWith(typeMarker)) {
            QString name = line.mid(typeMarker.size());
            // With the marker "TYPE:", the line "TYPE:AB1]" gives the name "AB1".
            name.chop(1);
            read.names.push_back(name);
            read.descriptions.emplace_back();
        } else if (!read.names.empty()) {
            read.descriptions.back() += line + QStringLiteral("\r\n");
        }
    }
    *list = std::move(read);
    return true;
}
