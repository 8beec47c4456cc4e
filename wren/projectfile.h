#pragma once
// The Wren project file (.wnp): the format version, the model text and the
// current value of every parameter, group by group; little-endian, texts as
// common/projecttext.h holds them, each at most 14 bytes.
#include "common/paramtable.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace wren {

// What a file holds: its values as it lists them, group by group.
struct WrenProjectFile {
    static constexpr int kVersion = 2;
    static constexpr int kMaxTextBytes = 14;
    // Versions 1 and lower store one value fewer for this group; it reads
    // as "0".
    static constexpr int kShortGroup = 7;

    int version = kVersion;
    QString model;
    std::vector<std::vector<QString>> values;
};

// Reads a whole file; false when it is cut short, holds a count or a
// length that its data cannot hold, a text that does not fit (a text over
// 14 bytes too), or bytes after its last group.
bool DecodeProjectFile(QByteArrayView bytes, WrenProjectFile* file);

// Why a project cannot be written as the format stands.
struct EncodeError {
    bool model = false; // the model text does not fit
    int group = -1;     // else the value of this group and entry does not
    int entry = -1;
};
// A version-2 file of the model and field [2] of every entry; false (with
// which text in *error) when a text does not fit.
bool EncodeProjectFile(const QString& model, const ParamTable& table, QByteArray* bytes, EncodeError* error);

} // namespace wren
