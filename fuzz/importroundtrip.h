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

} // namespace fuzz
