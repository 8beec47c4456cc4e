#pragma once
// The Wren tool's parameter imports over a small table of its shipped data
// file: the table the Wren import seeds are written from.
#include "fuzz/importroundtrip.h"

#include "wren/paramfiles.h"

#include <algorithm>

namespace fuzz {

// Groups 00 and 01 of the shipped table, three entries each.
inline const ParamTable& WrenSmallTable()
{
    static const ParamTable table = [] {
        ParamTable groups;
        Check(ReadParamDataFile(QStringLiteral(WREN_APP_DIR "/PARAM.DAT"), &groups, HelpWithoutStar::Empty)
                  && groups.size() >= 2,
              "the shipped data file reads");
        groups.resize(2);
        for (ParamGroup& group : groups)
            group.entries.resize(std::min<std::size_t>(group.entries.size(), 3));
        return groups;
    }();
    return table;
}

// The model the Wren seeds are written for.
inline const QString kWrenSeedModel = QStringLiteral("Wren-2P2-H");

inline bool WrenImport(ParamTable& table, const QString& path, bool csv)
{
    bool changed = false;
    return csv ? ImportParamsCsv(table, kWrenSeedModel, wren::WrenParamFiles(), path, &changed)
               : ImportParamsWorkbook(table, wren::WrenParamFiles(), path, &changed);
}

inline bool WrenExport(const ParamTable& table, const QString& path, bool csv,
                       const QDateTime& time = QDateTime::currentDateTime())
{
    return csv ? ExportParamsCsv(table, kWrenSeedModel, wren::WrenParamFiles(), path, time)
               : ExportParamsWorkbook(table, wren::WrenParamFiles(), path);
}

} // namespace fuzz
