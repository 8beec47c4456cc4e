// The group 12 monitor parameters that the graph and the keypad show read
// in the parameter list and on the group 12 pages as the monitors read them:
// under the same name, and one word as the same number.
#include "monitor/monitorregisters.h"
#include "orca/orcadoc.h"
#include "orca/valueformat.h"

#include <gtest/gtest.h>

namespace {

TEST(OrcaMonitorParameters, TheListNamesAndReadsThemAsTheMonitorsDo)
{
    const orca::COrcaDoc doc(4, QStringLiteral(ORCA_APP_DIR));
    int compared = 0;
    for (const MonitorRegister& entry : OrcaMonitorRegisters()) {
        if (entry.reg >> 8 != 12)
            continue;
        const int parameter = entry.reg & 0xFF;
        SCOPED_TRACE(orca::ParameterCode(12, parameter).toStdString());
        const orca::ValueFormat format = orca::FormatOf(12, parameter);
        const int index = orca::EntryOf(12, parameter);
        if (format == orca::ValueFormat::Skipped) {
            EXPECT_EQ(index, -1) << "a register the drive does not list";
            continue;
        }
        ASSERT_GE(index, 0);
        for (const orca::ParamTable* table : {&doc.m_Params200, &doc.m_Params400})
            EXPECT_EQ((*table)[12].entries[size_t(index)].description,
                      orca::ParameterCode(12, parameter) + u' ' + entry.Label());
        for (const std::uint16_t word : {0, 123, 5000, 65535})
            EXPECT_EQ(orca::FormatRegister(format, word, 0), entry.NumberOfWord(word)) << word;
        ++compared;
    }
    EXPECT_EQ(compared, 23); // 12-19, 12-21 to 12-30 and 12-32 to 12-44 but 12-34
}

} // namespace
