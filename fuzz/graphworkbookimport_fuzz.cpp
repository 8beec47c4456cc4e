// The graph monitor's workbook import (.xlsx and .xls, told apart by their
// content).
#include "fuzz/graphimport.h"

#include "platform/workbook.h"
#include "platform/workbookwriter.h"

using namespace fuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    GraphImportRoundTrip(
        data, size,
        [](const QString& path) -> std::optional<GraphData> {
            Workbook book;
            // Stays empty unless the reader fills it, and an empty result is what the round trip
            // records as a refusal.
            std::optional<GraphData> data;
            GraphFileProblem problem;
            ReadGraphWorkbook(path, book, &data, &problem);
            return data;
        },
        [](const GraphData& graph, const QString& path) {
            WorkbookWriter book(path);
            WriteGraphSheet(book, graph);
            // A false here ends the round trip quietly on the first export but breaks a property
            // on the second, whose data already came from an exported file.
            return book.Save();
        },
        QStringLiteral("exported.xlsx"));
    return 0;
}
