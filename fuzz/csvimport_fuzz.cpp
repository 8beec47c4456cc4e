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
    using fuzz::kSeedModelIndex;
    // Import and export get the same model index, the one the CSV seed is written for, so the
    // exported file is read back for the model it was written for.
    fuzz::ImportRoundTrip(
        data, size,
        [](orca::COrcaDoc& doc, const QString& path) { return orca::ImportParamsCsv(doc, kSeedModelIndex, path); },
        [](const orca::COrcaDoc& doc, const QString& path) { return orca::ExportParamsCsv(doc, kSeedModelIndex, path); },
        QStringLiteral("exported.csv"));
    return 0;
}
