// The Wren tool's parameter imports: wrencsvimport reads CSV files,
// wrenworkbookimport workbooks (the same source, told apart by
// WREN_IMPORT_CSV). A refused file leaves the table as it was; an imported
// table exports a file that imports to the same table.
#include "fuzz/wrenimport.h"

using namespace fuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Setup(QStringLiteral(WREN_APP_DIR "/ResDll.rcc"));
    WrenSmallTable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr bool csv = WREN_IMPORT_CSV;
    TableImportRoundTrip(
        data, size, WrenSmallTable(), [](ParamTable& t, const QString& path) { return WrenImport(t, path, csv); },
        [](const ParamTable& t, const QString& path) { return WrenExport(t, path, csv); },
        csv ? QStringLiteral("exported.csv") : QStringLiteral("exported.xlsx"));
    return 0;
}
