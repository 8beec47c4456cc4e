#pragma once
// The parameter imports: a file is refused with the project as it was, or
// imported; an imported project exports a file that imports to the same
// table.
#include "fuzz/fuzzsupport.h"

#include <functional>

namespace fuzz {

using ImportFn = std::function<BOOL(orca::COrcaDoc&, const QString& path)>;
using ExportFn = std::function<BOOL(const orca::COrcaDoc&, const QString& path)>;

inline void ImportRoundTrip(const std::uint8_t* data, std::size_t size, const ImportFn& import,
                            const ExportFn& exportTo, const QString& exportName)
{
    auto doc = SmallProject();
    const orca::ParamTable before = doc->m_Params;
    const bool imported = import(*doc, BytesPath(QByteArrayView(data, qsizetype(size))));
    Outcome(imported);
    if (!imported) {
        Check(doc->m_Params == before && !doc->IsModified(), "a refused file leaves the project as it was");
        return;
    }
    const QString exported = ScratchFolder() + u'/' + exportName;
    Check(exportTo(*doc, exported), "an imported project exports");
    auto again = SmallProject();
    Check(import(*again, exported), "an exported file imports");
    Check(again->m_Params == doc->m_Params, "export and import keep the table");
}

// The same over a bare table, for the imports of the tools whose projects
// are one (Wren).
using TableImportFn = std::function<bool(ParamTable&, const QString& path)>;
using TableExportFn = std::function<bool(const ParamTable&, const QString& path)>;

inline void TableImportRoundTrip(const std::uint8_t* data, std::size_t size, const ParamTable& start,
                                 const TableImportFn& import, const TableExportFn& exportTo, const QString& exportName)
{
    ParamTable table = start;
    const bool imported = import(table, BytesPath(QByteArrayView(data, qsizetype(size))));
    Outcome(imported);
    if (!imported) {
        Check(table == start, "a refused file leaves the project as it was");
        return;
    }
    const QString exported = ScratchFolder() + u'/' + exportName;
    Check(exportTo(table, exported), "an imported project exports");
    ParamTable again = start;
    Check(import(again, exported), "an exported file imports");
    Check(again == table, "export and import keep the table");
}

} // namespace fuzz
