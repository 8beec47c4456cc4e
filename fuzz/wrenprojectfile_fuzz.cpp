// Wren project files over the shipped parameter table: a file that opens
// saves, and the saved file opens to the same project and saves to the
// same bytes; a refused file leaves the table as it was.
#include "fuzz/fuzzsupport.h"

#include "wren/projectfile.h"

using namespace fuzz;

namespace {

const ParamTable& ShippedTable()
{
    static const ParamTable table = [] {
        ParamTable groups;
        Check(ReadParamDataFile(QStringLiteral(WREN_APP_DIR "/PARAM.DAT"), &groups, HelpWithoutStar::Empty),
              "the shipped data file reads");
        return groups;
    }();
    return table;
}

// What opening the file does to a project: false, the table untouched,
// when it is refused.
bool Open(QByteArrayView bytes, ParamTable* table, QString* model)
{
    wren::WrenProjectFile file;
    if (!bytes.isEmpty() && (!wren::DecodeProjectFile(bytes, &file) || !ApplyProjectValues(file.values, table)))
        return false;
    *model = file.model;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Setup(QStringLiteral(WREN_APP_DIR "/ResDll.rcc"));
    ShippedTable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ParamTable table = ShippedTable();
    QString model;
    const bool opened = Open(QByteArrayView(data, qsizetype(size)), &table, &model);
    Outcome(opened);
    if (!opened) {
        Check(table == ShippedTable(), "a refused file leaves the project as it was");
        return 0;
    }
    QByteArray saved;
    wren::EncodeError error;
    Check(wren::EncodeProjectFile(model, table, &saved, &error), "a project that opens saves");
    ParamTable reopened = ShippedTable();
    QString reopenedModel;
    Check(Open(saved, &reopened, &reopenedModel), "a saved project opens");
    Check(reopened == table && reopenedModel == model, "the saved project opens as it was");
    QByteArray again;
    Check(wren::EncodeProjectFile(reopenedModel, reopened, &again, &error) && again == saved,
          "saving it again gives the same bytes");
    return 0;
}
