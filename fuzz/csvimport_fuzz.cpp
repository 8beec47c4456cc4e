// CSV files through the parameter import.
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
        data, size, [](orca::COrcaDoc& doc, const QString& path) { return orca::ImportParamsCsv(doc, path); },
        [](const orca::COrcaDoc& doc, const QString& path) { return orca::ExportParamsCsv(doc, 0, path); },
        QStringLiteral("exported.csv"));
    return 0;
}
