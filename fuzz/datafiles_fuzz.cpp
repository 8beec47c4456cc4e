// The data files beside the program (PARAM_x00.DAT, MODEL.DAT): whatever
// they hold, the tool starts on them and a project of their tables saves
// and reopens.
#include "fuzz/fuzzsupport.h"

#include "orca/paramtable.h"

#include <QDir>
#include <QFile>

using namespace fuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Setup();
    return 0;
}

namespace {

void WriteFile(const QString& path, QByteArrayView bytes)
{
    QFile file(path);
    Check(file.open(QIODevice::WriteOnly) && file.write(bytes.data(), bytes.size()) == bytes.size(),
          "a data file written to the scratch folder");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    orca::ParamTable groups;
    orca::ParamAttributes attributes;
    Check(orca::ReadParamDataFile(BytesPath(bytes), &groups), "a data file that exists is read");
    Check(orca::ReadModelDat(BytesPath(bytes), &attributes), "MODEL.DAT that exists is read");
    for (const auto& column : attributes.columns)
        Check(column.size() == attributes.columns[0].size(), "every attribute column has a value per parameter");
    Outcome(true);

    // The tool as it starts with these files beside it.
    const QString folder = ScratchFolder() + QStringLiteral("/program");
    static const bool made = QDir().mkpath(folder);
    Check(made, "a program folder");
    for (const char* name : {"PARAM_200.DAT", "PARAM_400.DAT", "MODEL.DAT"})
        WriteFile(folder + u'/' + QLatin1String(name), bytes);
    orca::COrcaDoc doc(4, folder);
    doc.OnNewDocument();
    Check(doc.m_Params == groups, "the working table is the file's");
    const QByteArray saved = SavedBytes(doc);
    if (saved.isEmpty())
        return 0; // a factory value longer than a project holds
    orca::COrcaDoc reopened(4, folder);
    int model = 0;
    Check(reopened.ReadProjectFile(BytesPath(saved), &model), "a project of the file's tables reopens");
    Check(reopened.m_Params == doc.m_Params, "the reopened project has the saved values");
    return 0;
}
