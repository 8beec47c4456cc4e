#pragma once
// The Orca pages against linked virtual drives, row by row (../pagerows.h),
// by frequency mode and voltage class; the shipped data files against the
// pages.
#include "../pagerows.h"
#include "orca/groupread.h"
#include "orca/valueformat.h"
#include "orcalinkededitor.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

// The drive values a row may depend on.
struct Drive {
    int freq;   // m_nFreqResolution: 1 = 0.1 Hz, 0 = 0.01 Hz
    int vclass; // m_nVoltageClass
};
constexpr Drive Hz01 {1, 4}, Hz001 {0, 4}, Hz2 {2, 4}; // Hz2: a mode no row knows
constexpr Drive Class2 {0, 2}, Class4 {0, 4}, Class3 {0, 3};

using RowCase = PageRowCase<Drive>;

// The Orca editor linked to the virtual drives, as the row fixture takes it.
class OrcaRowsEditor : public OrcaLinkedEditor {
protected:
    using Editor = orca::COrcaGroupDlg;
    using Drive = ::Drive;
    static inline const QString kOutOfRange = QStringLiteral("Beyond the range !");
    static inline const QString kWriteDone = QStringLiteral("Write successful !");
    // A text some drive could take goes on to the chosen station's own check,
    // which refuses it by name after its reads.
    static inline const QString kStationRefusal = QStringLiteral("Station NO: 1 ");
    static inline const QString kStationSteps = QStringLiteral("Station NO: 1 counts frequencies in steps of ");

    void UseDrive(Drive d)
    {
        // The drives count in the unit the tool knows and are of its class.
        frame.m_nFreqResolution = d.freq;
        for (const int station : {1, 2, 3}) {
            drive.SetRegister(station, 0x001F, std::uint16_t(d.freq));
            // Orca-2005-H3, Orca-4005-H3, or a model no table names (the tool's class)
            drive.SetModelIndex(station, d.vclass == 2 ? 4 : d.vclass == 4 ? 36 : 0);
        }
        frame.m_nVoltageClass = d.vclass;
        // The shipped values of the class, so that the page check meets one row alone.
        doc.m_Params = d.vclass == 2 ? doc.m_Params200 : doc.m_Params400;
    }
    static QString DriveText(Drive d) { return QStringLiteral("mode %1 class %2").arg(d.freq).arg(d.vclass); }
    auto& Entry(int group, int entry) { return doc.m_Params[size_t(group)].entries[size_t(entry)]; }
    bool ReadGroupBack(int group, std::vector<QString>* values, QString* error)
    {
        return orca::ReadGroupFromDrive(*frame.m_pPort, 1, group, frame.m_nFreqResolution, values, error) == 1;
    }
};

class OrcaPageRows : public PageRows<OrcaRowsEditor> {
protected:
    // Every row of the groups written and read back, in both frequency modes.
    void ExpectEveryRowReadsBackAsStored(std::initializer_list<int> groups)
    {
        ClearGroupsInDrive(groups);
        for (const int freq : {0, 1}) {
            SCOPED_TRACE(QStringLiteral("mode %1").arg(freq).toStdString());
            frame.m_nFreqResolution = freq;
            // The project's 00-31 says the same: its row, written, sets the unit;
            // the drive runs from the keypad, so that 00-01 goes.
            Entry(0, orca::EntryOf(0, 31)).value = QString::number(freq);
            drive.SetRegister(1, 0x001F, std::uint16_t(freq));
            drive.SetRegister(1, 0x0002, 0);
            ExpectEveryRowReadsBackAsStoredNow(groups);
        }
    }
};

// The shipped tables fit the pages of the groups from 00 on: each row's
// entry and MODEL.DAT line name the row's parameter, the attribute indices
// run on from page to page, and every factory value opens, passes OK and
// fills its list, in both voltage classes and both frequency modes. Gives
// the attribute index after the last row.
inline int ExpectShippedTablesFitThePages(int lastGroup)
{
    QFile model(QStringLiteral(ORCA_APP_DIR "/MODEL.DAT"));
    EXPECT_TRUE(model.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList modelCodes;
    for (const QByteArray& line : model.readAll().split('\n'))
        if (!line.trimmed().isEmpty() && !line.contains('#'))
            modelCodes << QString::fromLatin1(line.left(5));

    int attribute = 0;
    for (const int voltageClass : {2, 4}) {
        for (const int freq : {0, 1}) {
            OrcaEditorSurroundings host;
            host.doc.m_Params = voltageClass == 2 ? host.doc.m_Params200 : host.doc.m_Params400;
            host.frame.m_nVoltageClass = voltageClass;
            host.frame.m_nFreqResolution = freq;
            attribute = 0;
            for (int group = 0; group <= lastGroup; ++group) {
                const auto editor = host.Open(group, 0);
                int entries = 0;
                for (CParamPage* page : editor->Pages()) {
                    EXPECT_EQ(page->AttributeBase(), attribute) << group;
                    EXPECT_EQ(page->EntryBase(), entries) << group;
                    for (int row = 0; row < page->RowCount(); ++row, ++attribute, ++entries) {
                        const int reg = page->Row(row).reg;
                        const QString code = QString::asprintf("%02d-%02d", reg >> 8, reg & 0xFF);
                        const QString description
                            = host.doc.m_Params[size_t(group)].entries[size_t(page->EntryBase() + row)].description;
                        EXPECT_EQ(description.left(5), code);
                        EXPECT_EQ(modelCodes.value(attribute), code);
                        if (page->Row(row).control == ControlKind::Combo) {
                            EXPECT_GE(page->ComboOf(row)->currentIndex(), 0) << description.toStdString();
                        }
                    }
                    EXPECT_EQ(page->ValidatePage(), TRUE) << voltageClass << " " << freq;
                }
                EXPECT_EQ(entries, int(host.doc.m_Params[size_t(group)].entries.size())) << group;
            }
            EXPECT_TRUE(host.script.Messages().isEmpty());
        }
    }
    return attribute;
}
