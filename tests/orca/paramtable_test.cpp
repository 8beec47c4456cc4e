/*
 * Checks how the parameter data files become tables in memory. Small files written to a temporary
 * directory pin down the column order of the attribute file and the choice between the 200 and 400
 * sets by voltage class. The shipped files are then loaded through the same document constructor
 * and checked for group sizes, numbering and matching attribute rows.
 */
#include "orca/orcadoc.h"
#include "orca/paramtable.h"
#include "orca/projectfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using orca::ParamTable;

// Returns void because ASSERT_TRUE needs it; a failure leaves this helper but not the calling
// test. The file is closed on return, so the data can be read right after the call.
void WriteFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

TEST(ParamDataFile, ModelDatPositions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MODEL.DAT"));
    // Positions 6 on: 1, 0, blank, 2, 0, blank, 0, 2, blank, 2, 2.
    WriteFile(path, "# heading\r\n00-00 10 20 02 22\r\nabc\r\n");
    orca::ParamAttributes attr;
    ASSERT_TRUE(orca::ReadModelDat(path, &attr));
    // Columns count from the right end of the line and pass over the blanks: column 0 is position
    // 16, column 2 position 13, column 7 position 6, the line's single 1.
    const char expected[8] = {'2', '2', '2', '0', '0', '2', '0', '1'}; // columns 0-7
    for (int column = 0; column < 8; ++column) {
        // The heading gives no row, while "abc" gives one although it is too short to hold any
        // column.
        ASSERT_EQ(attr.columns[column].size(), 2u);
        EXPECT_EQ(attr.columns[column][0], expected[column]) << column;
        EXPECT_EQ(attr.columns[column][1], ' ') << column; // a short line reads blanks
    }
    EXPECT_EQ(attr.columns[attr.kWriteCondition][0], '1');
    EXPECT_EQ(attr.columns[attr.ModeColumn(0)][0], '2');
    EXPECT_EQ(attr.columns[attr.ModeColumn(1)][0], '0');
    EXPECT_EQ(attr.columns[attr.ModeColumn(5)][0], '2');
}

TEST(OrcaDoc, VoltageClassChoosesTheWorkingSet)
{
    QTemporaryDir dir;
    // The two files differ in their values, 220 against 440, so comparing the tables below tells
    // which set was taken.
    WriteFile(dir.filePath(QStringLiteral("PARAM_200.DAT")), "00-00 A@220$220*h\n#00 G\n");
    WriteFile(dir.filePath(QStringLiteral("PARAM_400.DAT")), "00-00 A@440$440*h\n#00 G\n");
    // Both sets are loaded whatever the class; 4 works on the 400 set, and 2 and 0 on the 200 set.
    for (int voltageClass : {4, 2, 0}) {
        const orca::COrcaDoc doc(voltageClass, dir.path());
        ASSERT_EQ(doc.m_Params200.size(), 1u);
        ASSERT_EQ(doc.m_Params400.size(), 1u);
        EXPECT_EQ(doc.m_Params, voltageClass == 4 ? doc.m_Params400 : doc.m_Params200) << voltageClass;
    }
    QFile::remove(dir.filePath(QStringLiteral("PARAM_200.DAT")));
    // With its own file gone, class 2 gets an empty working set and does not fall back to the 400
    // set, which still loads.
    const orca::COrcaDoc doc(2, dir.path());
    EXPECT_TRUE(doc.m_Params.empty());
    EXPECT_TRUE(doc.m_Params200.empty());
    EXPECT_EQ(doc.m_Params400.size(), 1u);
    EXPECT_TRUE(doc.m_ParamAttr.columns[0].empty());
}

// The shipped data files hold the groups and entries every page relies on.
TEST(OrcaDataFiles, ShapeOfTheShippedTables)
{
    const int counts[26] = {28, 24, 25, 28, 14, 34, 48, 21, 22, 7, 25, 49, 59,
                            10, 48, 33, 10, 12, 7, 8, 32, 42, 11, 79, 2, 80};
    const orca::COrcaDoc doc(4, QStringLiteral(ORCA_APP_DIR));
    int total = 0;
    for (const ParamTable* table : {&doc.m_Params200, &doc.m_Params400}) {
        ASSERT_EQ(table->size(), 26u);
        // Starts again for each table, so the total compared with the attribute columns is that of
        // one table, 758, and not of both.
        total = 0;
        for (int g = 0; g < 26; ++g) {
            const auto& entries = (*table)[g].entries;
            EXPECT_EQ(int(entries.size()), counts[g]) << g;
            // Below zero, so that an entry numbered 00 passes. Numbers must rise strictly within a
            // group: gaps are allowed, duplicates are not.
            int previous = -1;
            for (const ParamEntry& e : entries) {
                const QString code = e.description.left(5);
                EXPECT_EQ(code.left(3), QStringLiteral("%1-").arg(g, 2, 10, QChar(u'0'))) << e.description.toStdString();
                const int number = code.mid(3).toInt();
                EXPECT_GT(number, previous) << e.description.toStdString();
                previous = number;
                EXPECT_TRUE(orca::FitsValueField(e.value)) << e.description.toStdString();
                // A freshly loaded project starts at the factory values.
                EXPECT_EQ(e.value, e.factory) << e.description.toStdString();
                EXPECT_FALSE(e.help.isEmpty()) << e.description.toStdString();
            }
            total += counts[g];
        }
    }
    // Fourth listed of group 12 is 12-05; the third of group 05 is 05-17.
    EXPECT_TRUE(doc.m_Params[12].entries[3].description.startsWith(QStringLiteral("12-05")));
    EXPECT_TRUE(doc.m_Params[5].entries[2].description.startsWith(QStringLiteral("05-17")));
    // The attribute rows run through all groups in one sequence, so a column needs as many rows as
    // a table has parameters.
    for (const auto& column : doc.m_ParamAttr.columns)
        EXPECT_EQ(int(column.size()), total);
}

} // namespace
