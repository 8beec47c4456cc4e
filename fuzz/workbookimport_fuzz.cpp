// Workbooks through the parameter import: the targets xlsximport and
// xlsimport, which differ in their seeds.
#include "fuzz/importroundtrip.h"

#include "orca/paramexport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ImportRoundTrip(
        data, size, [](orca::COrcaDoc& doc, const QString& path) { return orca::ImportParamsWorkbook(doc, path); },
        orca::ExportParamsWorkbook, QStringLiteral("exported.xlsx"));
    return 0;
}
