#pragma once
// The workbook import of both workbook kinds: a file is refused with the
// project as it was, or imported; an imported project exports a workbook
// that imports to the same texts.
#include "fuzz/fuzzsupport.h"

#include "orca/paramexport.h"

namespace fuzz {

inline void ImportWorkbook(const std::uint8_t* data, std::size_t size)
{
    auto doc = SmallProject();
    const orca::ParamTable before = doc->m_Params;
    const bool imported = orca::ImportParamsWorkbook(*doc, BytesPath(QByteArrayView(data, qsizetype(size))));
    Outcome(imported);
    if (!imported) {
        Check(doc->m_Params == before && !doc->IsModified(), "a refused workbook leaves the project as it was");
        return;
    }
    const QString exported = ScratchFolder() + QStringLiteral("/exported.xlsx");
    Check(orca::ExportParamsWorkbook(*doc, exported), "an imported project exports");
    auto again = SmallProject();
    Check(orca::ImportParamsWorkbook(*again, exported), "an exported workbook imports");
    Check(again->m_Params == doc->m_Params, "export and import keep the texts");
}

} // namespace fuzz
