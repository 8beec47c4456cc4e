// CSV import: a file is refused with the project as it was, or imported;
// an imported project exports a file that imports to the same values.
#include "fuzz/fuzzsupport.h"

#include "orca/paramexport.h"

using namespace fuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto doc = SmallProject();
    const orca::ParamTable before = doc->m_Params;
    const bool imported = orca::ImportParamsCsv(*doc, BytesPath(QByteArrayView(data, qsizetype(size))));
    Outcome(imported);
    if (!imported) {
        Check(doc->m_Params == before && !doc->IsModified(), "a refused file leaves the project as it was");
        return 0;
    }
    const QString exported = ScratchFolder() + QStringLiteral("/exported.csv");
    Check(orca::ExportParamsCsv(*doc, 0, exported), "an imported project exports");
    auto again = SmallProject();
    Check(orca::ImportParamsCsv(*again, exported), "an exported file imports");
    Check(again->m_Params == doc->m_Params, "export and import keep the values");
    return 0;
}
