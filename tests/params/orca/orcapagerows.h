#pragma once
// The Orca pages against linked virtual drives, row by row: what a row
// shows for a project text, what its button sends, whether OK accepts it and
// what it stores; what typing leaves in an edit; every row of a group
// written and read back; the shipped data files against the pages.
#include "orca/groupread.h"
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

struct RowCase {
    int tab, row;
    const char* project; // the entry's text in the project
    Drive drive;
    const char* shown;   // the control's text on opening (a list: its item)
    const char* typed;   // pasted whole into the edit, or the item index chosen; nullptr: nothing
    const char* written; // "register=value" sent to station 1; "" refused with 61608
    bool validates;      // the page's check at OK
    const char* stored;  // the entry after the store-back
};

class OrcaPageRows : public OrcaLinkedEditor {
protected:
    void UseDrive(Drive d)
    {
        frame.m_nFreqResolution = d.freq;
        frame.m_nVoltageClass = d.vclass;
        // The shipped values of the class, so that the page check meets one row alone.
        doc.m_Params = d.vclass == 2 ? doc.m_Params200 : doc.m_Params400;
    }

    // A tab shows the entries from the first that brings it to the front.
    void Run(int group, const RowCase& c)
    {
        const std::string name = QStringLiteral("%1 tab %2 row %3 \"%4\" mode %5 class %6")
                                     .arg(group).arg(c.tab).arg(c.row).arg(c.project)
                                     .arg(c.drive.freq).arg(c.drive.vclass).toStdString();
        SCOPED_TRACE(name);
        UseDrive(c.drive);
        const int firstEntry = c.tab == 0 ? 0 : orca::COrcaGroupDlg::Tabs(group).tabs[size_t(c.tab)].firstEntry;
        doc.m_Params[size_t(group)].entries[size_t(firstEntry + c.row)].value = c.project;
        const auto editor = Open(group, firstEntry + c.row);
        CParamPage* page = editor->Page(c.tab);
        QComboBox* combo = page->Row(c.row).control == ControlKind::Combo ? page->ComboOf(c.row) : nullptr;
        EXPECT_EQ(combo ? combo->currentText() : page->EditOf(c.row)->text(), c.shown);
        if (c.typed && combo)
            combo->setCurrentIndex(QString(c.typed).toInt());
        else if (c.typed)
            page->EditOf(c.row)->setText(c.typed);

        drive.ClearLog();
        script.Clear();
        Choose("1");
        page->PressButton(page->ButtonIdOf(c.row));
        const bool refused = QString(c.written).isEmpty();
        EXPECT_EQ(Writes(), refused ? QStringList() : QStringList {QStringLiteral("1:") + c.written});
        EXPECT_EQ(script.Messages(), QStringList {refused ? "Beyond the range !" : "Write successful !"});

        script.Clear();
        EXPECT_EQ(page->ValidatePage(), c.validates ? TRUE : FALSE);
        if (!c.validates) {
            EXPECT_EQ(script.Messages(), QStringList {"Beyond the range !"});
        }
        page->OnOK();
        EXPECT_EQ(Value(group, firstEntry + c.row), c.stored);
    }

    // The text of a range static of a group's first page, linked or not.
    QString RangeText(int group, int staticId, Drive d, bool linked = true)
    {
        UseDrive(d);
        frame.m_bLinked = linked ? 1 : 0;
        const auto editor = Open(group, 0);
        auto* label = qobject_cast<QLabel*>(editor->Page(0)->GetDlgItem(staticId));
        return label ? label->text() : QStringLiteral("(no static %1)").arg(staticId);
    }

    // The edit's text after the row kept `kept` (an int edit: its number) and
    // the user made it `typed`.
    QString Typed(int group, int tab, int row, Drive d, const QString& kept, const QString& typed)
    {
        UseDrive(d);
        const auto editor = Open(group, 0);
        CParamPage* page = editor->Page(tab);
        switch (page->Row(row).control) {
        case ControlKind::IntEdit: page->NumberOf(row) = kept.toInt(); break;
        case ControlKind::UIntEdit: page->UNumberOf(row) = kept.toUInt(); break;
        default: page->TextOf(row) = kept; break;
        }
        page->UpdateData(FALSE);
        page->EditOf(row)->setText(typed);
        return page->EditOf(row)->text();
    }

    // Every row of the groups written from its page with the project's
    // values to station 1 reads back from the drive as the text the page
    // stores, in both frequency modes. Rows that are never written are
    // neither pressed nor read back.
    void ExpectEveryRowReadsBackAsStored(std::initializer_list<int> groups)
    {
        for (const int group : groups)
            for (int reg = group << 8; reg < (group + 1) << 8; ++reg)
                drive.SetRegister(1, reg, 0x7777);
        Choose("1");
        for (const int freq : {0, 1}) {
            frame.m_nFreqResolution = freq;
            for (const int group : groups) {
                SCOPED_TRACE(QStringLiteral("group %1 mode %2").arg(group).arg(freq).toStdString());
                script.Clear();
                const auto editor = Open(group, 0);
                int rows = 0;
                std::vector<int> written;
                for (CParamPage* page : editor->Pages()) {
                    for (int row = 0; row < page->RowCount(); ++row) {
                        if (page->Row(row).readOnly)
                            continue;
                        page->PressButton(1005 + row);
                        written.push_back(page->EntryBase() + row);
                    }
                    page->OnOK();
                    rows += page->RowCount();
                }
                EXPECT_EQ(script.Messages(), QStringList(qsizetype(written.size()), QStringLiteral("Write successful !")));
                std::vector<QString> values;
                QString error;
                ASSERT_EQ(orca::ReadGroupFromDrive(*frame.m_pPort, 1, group, freq, &values, &error), 1)
                    << error.toStdString();
                ASSERT_EQ(int(values.size()), rows);
                for (const int entry : written)
                    EXPECT_EQ(values[size_t(entry)], Value(group, entry))
                        << doc.m_Params[size_t(group)].entries[size_t(entry)].description.toStdString();
            }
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
