// The graph monitor's CSV import.
#include "fuzz/graphimport.h"

#include "common/csvfile.h"
#include "platform/safesave.h"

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
            // Reading takes two steps, the file's bytes and then their parsing; a failure in
            // either gives an empty result, which the round trip records as a refusal.
            QByteArray bytes;
            GraphFileProblem problem;
            if (!ReadGraphCsvFile(path, &bytes, &problem))
                return std::nullopt;
            return ParseGraphCsv(bytes, &problem);
        },
        [](const GraphData& graph, const QString& path) {
            // Any result but Saved counts as a failed export.
            return SafeSave(path, CCsvFile::LinesBytes(GraphCsvLines(graph))) == SaveResult::Saved;
        },
        QStringLiteral("exported.csv"));
    return 0;
}
