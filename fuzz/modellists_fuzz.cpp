// The model lists of File New (Orca.spe, Lynx.SPE, Wren.SPE): whatever a
// list holds, it reads into one description per model name, made of whole
// lines.
#include "fuzz/fuzzsupport.h"

#include "common/modellistfile.h"

using namespace fuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ModelList list;
    Check(ReadModelListFile(BytesPath(QByteArrayView(data, qsizetype(size))), QStringLiteral("TYPE:"), &list),
          "a list that exists is read");
    Outcome(!list.names.empty());
    Check(list.names.size() == list.descriptions.size(), "a description per model");
    for (const QString& description : list.descriptions)
        Check(description.isEmpty() || description.endsWith(QStringLiteral("\r\n")), "descriptions are whole lines");
    return 0;
}
