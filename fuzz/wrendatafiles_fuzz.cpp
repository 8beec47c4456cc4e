// The Wren tool's PARAM.DAT: whatever it holds, it reads into a table
// (help only after a '*'), and a project of that table saves and reopens
// with the same values.
#include "fuzz/fuzzsupport.h"

#include "wren/projectfile.h"

using namespace fuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Setup(QStringLiteral(WREN_APP_DIR "/ResDll.rcc"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    ParamTable groups;
    Check(ReadParamDataFile(BytesPath(bytes), &groups, HelpWithoutStar::Empty), "a data file that exists is read");
    Outcome(!groups.empty());
    for (const ParamGroup& group : groups)
        for (const ParamEntry& entry : group.entries)
            Check(entry.help.isEmpty() || bytes.contains('*'), "help comes from after a '*' only");

    QByteArray saved;
    wren::EncodeError error;
    if (!wren::EncodeProjectFile(QStringLiteral("Wren-2P2-H"), groups, &saved, &error))
        return 0; // a value longer than a project holds: the save says so
    wren::WrenProjectFile file;
    Check(wren::DecodeProjectFile(saved, &file), "a project of the file's table reopens");
    ParamTable reopened = groups;
    for (ParamGroup& group : reopened)
        for (ParamEntry& entry : group.entries)
            entry.value.clear();
    Check(ApplyProjectValues(file.values, &reopened) && reopened == groups, "the reopened project has the saved values");
    return 0;
}
