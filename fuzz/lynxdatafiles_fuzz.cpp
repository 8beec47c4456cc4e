// The Lynx tool's PARAM.DAT: whatever it holds, the tool starts on it and a
// project of its table saves and reopens with the same values.
#include "fuzz/fuzzsupport.h"

#include "lynx/lynxdoc.h"

#include <QDir>
#include <QFile>

using namespace fuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Setup(QStringLiteral(LYNX_APP_DIR "/ResDll.rcc"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    ParamTable groups;
    Check(ReadParamDataFile(BytesPath(bytes), &groups), "a data file that exists is read");
    Outcome(!groups.empty());

    const QString folder = ScratchFolder() + QStringLiteral("/lynx");
    static const bool made = QDir().mkpath(folder);
    Check(made, "a program folder");
    {
        QFile file(folder + QStringLiteral("/PARAM.DAT"));
        Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes.data(), bytes.size()) == bytes.size(),
              "PARAM.DAT written");
    }
    constexpr int kModel = 1205;
    lynx::CLynxDoc doc(folder, kModel, 0);
    doc.OnNewDocument();
    Check(doc.m_Params.size() == groups.size(), "the working table has the file's groups");
    const QString project = ScratchFolder() + QStringLiteral("/lynx.lxp");
    QFile::remove(project);
    if (!doc.WriteProjectFile(project, kModel, 0))
        return 0; // a value longer than a project holds: the save says so
    lynx::CLynxDoc reopened(folder, kModel, 0);
    int model = 0;
    int freqBase = -1;
    Check(reopened.ReadProjectFile(project, &model, &freqBase), "a project of the file's table reopens");
    Check(model == kModel && freqBase == 0 && reopened.m_Params == doc.m_Params, "the reopened project has the saved values");
    return 0;
}
