// Project files: an open either refuses the file and leaves the project as
// it was, or reads it so that it saves, reopens with the same values, and
// saving again gives the same bytes.
#include "fuzz/fuzzsupport.h"

using namespace fuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QByteArray fresh = [] {
        auto doc = ShippedProject();
        return SavedBytes(*doc, 7);
    }();
    auto doc = ShippedProject();
    int model = 7;
    const bool opened = doc->ReadProjectFile(BytesPath(QByteArrayView(data, qsizetype(size))), &model);
    Outcome(opened);
    if (!opened) {
        Check(model == 7 && SavedBytes(*doc, model) == fresh, "a refused file leaves the project as it was");
        return 0;
    }
    const QByteArray first = SavedBytes(*doc, model);
    Check(!first.isEmpty(), "a project that opens saves");
    auto reopened = ShippedProject();
    int reopenedModel = 0;
    Check(reopened->ReadProjectFile(BytesPath(first), &reopenedModel), "a saved project reopens");
    Check(reopenedModel == (model & 0xFFFF), "a saved project keeps its model");
    Check(reopened->m_Params == doc->m_Params, "a saved project reopens with its values");
    Check(SavedBytes(*reopened, reopenedModel) == first, "saving a reopened project gives the same bytes");
    return 0;
}
