// Lynx project files: an open either refuses the file and leaves the project
// and its model as they were, or reads it so that it saves, reopens with the
// same values, and saving again gives the same bytes.
#include "fuzz/fuzzsupport.h"

#include "lynx/lynxdoc.h"

#include <QFile>

using namespace fuzz;

namespace {

constexpr int kModel = 1205;
constexpr int kFreqBase = 0;

std::unique_ptr<lynx::CLynxDoc> NewProject()
{
    auto doc = std::make_unique<lynx::CLynxDoc>(QStringLiteral(LYNX_APP_DIR), kModel, kFreqBase);
    doc->OnNewDocument();
    return doc;
}

// Returns the bytes of the file just saved, or an empty array when the writer refuses the project;
// the caller decides whether that is a failure.
QByteArray Saved(lynx::CLynxDoc& doc, int model, int freqBase)
{
    const QString path = ScratchFolder() + QStringLiteral("/saved.lxp");
    // Every call shares this path, so the file of the call before is cleared first.
    QFile::remove(path);
    if (!doc.WriteProjectFile(path, model, freqBase))
        return {};
    QFile file(path);
    Check(file.open(QIODevice::ReadOnly), "a saved project opens");
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Setup(QStringLiteral(LYNX_APP_DIR "/ResDll.rcc"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Built on the first input and kept for the run: the bytes of an untouched project, which a
    // refused file must still give.
    static const QByteArray fresh = [] {
        auto doc = NewProject();
        return Saved(*doc, kModel, kFreqBase);
    }();
    auto doc = NewProject();
    int model = kModel;
    int freqBase = kFreqBase;
    const bool opened = doc->ReadProjectFile(BytesPath(QByteArrayView(data, qsizetype(size))), &model, &freqBase);
    Outcome(opened);
    if (!opened) {
        // Comparing saved bytes covers whatever the writer stores, not just m_Params.
        Check(model == kModel && freqBase == kFreqBase && Saved(*doc, model, freqBase) == fresh,
              "a refused file leaves the project as it was");
        return 0;
    }
    // Saved with the model and base just read, which may differ from the constants: a file of
    // model 425 and base 1 must come back as 425 and 1.
    const QByteArray first = Saved(*doc, model, freqBase);
    Check(!first.isEmpty(), "a project that opens saves");
    auto reopened = NewProject();
    // Starts at 0, not kModel, so that a read leaving it unset shows up against a nonzero model.
    int reopenedModel = 0;
    int reopenedBase = 0;
    Check(reopened->ReadProjectFile(BytesPath(first), &reopenedModel, &reopenedBase), "a saved project reopens");
    Check(reopenedModel == model && reopenedBase == freqBase, "a saved project keeps its model and frequency base");
    Check(reopened->m_Params == doc->m_Params, "a saved project reopens with its values");
    // The first bytes are held in memory, so this save can reuse their path.
    Check(Saved(*reopened, reopenedModel, reopenedBase) == first, "saving a reopened project gives the same bytes");
    return 0;
}
