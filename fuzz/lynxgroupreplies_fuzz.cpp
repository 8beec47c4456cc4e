// Replies to the Lynx tool's group transfers: a group read (00-15) and a
// group write (00-14) on a port that refuses reads over 160 bytes. The
// input: the routine, the group, then the replies as the serial-reply
// target takes them. A read gives a text per entry or, failing, its text
// and the values untouched.
#include "fuzz/replyline.h"

#include "lynx/grouptransfer.h"
#include "lynx/lynxdoc.h"
#include "lynx/valueformat.h"

using namespace fuzz;

namespace {

const ParamTable& FactoryValues()
{
    static const ParamTable table = [] {
        lynx::CLynxDoc doc(QStringLiteral(LYNX_APP_DIR), 1205, 0);
        return doc.m_Params;
    }();
    return table;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Setup(QStringLiteral(LYNX_APP_DIR "/ResDll.rcc"));
    FactoryValues();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ReplyLine* line = new ReplyLine(CDriveSerial::ReadLimit::Max160);
    if (size < 2)
        return 0;
    line->responder.SetReplies(ParseReplies(data + 2, size - 2));
    QString error;
    if (data[0] % 2 == 0) {
        const int group = data[1] % 16;
        std::vector<QString> values {QStringLiteral("kept")};
        const bool read = lynx::ReadGroupFromDrive(line->port, 1, group, &values, &error) == 1;
        Outcome(read);
        if (read)
            Check(values.size() == size_t(lynx::GroupEntryCount(group)) && error.isEmpty(), "a text per entry");
        else
            Check(!error.isEmpty() && values == std::vector<QString> {QStringLiteral("kept")},
                  "a failed read names its failure and keeps the values");
        return 0;
    }
    const int group = data[1] % 15;
    std::vector<QString> values;
    if (size_t(group) < FactoryValues().size())
        for (const ParamEntry& entry : FactoryValues()[size_t(group)].entries)
            values.push_back(entry.value);
    const bool written = lynx::WriteGroupToDrive(line->port, 1, group, values, &error) == 1;
    Outcome(written);
    Check(written == error.isEmpty(), "a failed write names its failure");
    return 0;
}
