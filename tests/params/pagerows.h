#pragma once
// A page family's rows against linked virtual drives, one row at a time:
// what a row shows for a project text, what its button sends, whether the
// page's check accepts it and what OK stores; what typing leaves in an
// edit; the text a drive setting gives a range static; every row of a group
// written from its page and read back.
//
// The family's linked editor (Base) gives the drive setting the rows depend
// on and the family's side of each step:
//   using Drive; void UseDrive(Drive); static QString DriveName(Drive);
//   Open(group, entry); static int FirstEntry(group, tab);
//   void ChooseStationOne(); static QString OutOfRangeText(), WriteDoneText();
//   bool ReadGroupBack(group, Drive, values, error); QStringList Writes();
//   Value(group, entry), doc, frame, drive, script.
#include "params/parampage.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

template <class Base>
class PageRows : public Base {
public:
    using Drive = typename Base::Drive;

    struct RowCase {
        int tab, row;
        const char* project; // the entry's text in the project
        Drive drive;
        const char* shown;   // the control's text on opening (a list: its item)
        const char* typed;   // pasted whole into the edit, or the item index chosen; nullptr: nothing
        const char* written; // "register=value" sent to station 1; "" refused as out of range
        bool validates;      // the page's check at OK
        const char* stored;  // the entry after the store-back
    };

protected:
    // A tab shows the entries from the first that brings it to the front.
    void Run(int group, const RowCase& c)
    {
        const std::string name = QStringLiteral("%1 tab %2 row %3 \"%4\" %5")
                                     .arg(group).arg(c.tab).arg(c.row).arg(c.project)
                                     .arg(Base::DriveName(c.drive)).toStdString();
        SCOPED_TRACE(name);
        this->UseDrive(c.drive);
        const int firstEntry = Base::FirstEntry(group, c.tab);
        this->doc.m_Params[size_t(group)].entries[size_t(firstEntry + c.row)].value = c.project;
        const auto editor = this->Open(group, firstEntry + c.row);
        CParamPage* page = editor->Page(c.tab);
        QComboBox* combo = page->Row(c.row).control == ControlKind::Combo ? page->ComboOf(c.row) : nullptr;
        EXPECT_EQ(combo ? combo->currentText() : page->EditOf(c.row)->text(), c.shown);
        if (c.typed && combo)
            combo->setCurrentIndex(QString(c.typed).toInt());
        else if (c.typed)
            page->EditOf(c.row)->setText(c.typed);

        this->drive.ClearLog();
        this->script.Clear();
        this->ChooseStationOne();
        page->PressButton(page->ButtonIdOf(c.row));
        const bool refused = QString(c.written).isEmpty();
        EXPECT_EQ(this->Writes(), refused ? QStringList() : QStringList {QStringLiteral("1:") + c.written});
        EXPECT_EQ(this->script.Messages(), QStringList {refused ? Base::OutOfRangeText() : Base::WriteDoneText()});

        this->script.Clear();
        EXPECT_EQ(page->ValidatePage(), c.validates ? TRUE : FALSE);
        if (!c.validates) {
            EXPECT_EQ(this->script.Messages(), QStringList {Base::OutOfRangeText()});
        }
        page->OnOK();
        EXPECT_EQ(this->Value(group, firstEntry + c.row), c.stored);
    }

    // The text of a range static of a group's first page, linked or not.
    QString RangeText(int group, int staticId, Drive d, bool linked = true)
    {
        this->UseDrive(d);
        this->frame.m_bLinked = linked ? 1 : 0;
        const auto editor = this->Open(group, 0);
        auto* label = qobject_cast<QLabel*>(editor->Page(0)->GetDlgItem(staticId));
        return label ? label->text() : QStringLiteral("(no static %1)").arg(staticId);
    }

    // The edit's text after the row kept `kept` (an int edit: its number) and
    // the user made it `typed`.
    QString Typed(int group, int tab, int row, Drive d, const QString& kept, const QString& typed)
    {
        this->UseDrive(d);
        const auto editor = this->Open(group, 0);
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
    // stores, with each drive setting. Read-only rows are neither pressed
    // nor read back.
    void ExpectEveryRowReadsBackAsStored(std::initializer_list<int> groups, std::initializer_list<Drive> drives)
    {
        for (const Drive d : drives) {
            this->UseDrive(d);
            // Values of no page, and none a check against the drive refuses.
            for (const int group : groups)
                for (int reg = group << 8; reg < (group + 1) << 8; ++reg)
                    this->drive.SetRegister(1, reg, 0x7777);
            for (const int group : groups) {
                SCOPED_TRACE(QStringLiteral("group %1 %2").arg(group).arg(Base::DriveName(d)).toStdString());
                this->script.Clear();
                this->ChooseStationOne();
                const auto editor = this->Open(group, 0);
                int rows = 0;
                std::vector<int> written;
                for (CParamPage* page : editor->Pages()) {
                    for (int row = 0; row < page->RowCount(); ++row) {
                        if (page->Row(row).readOnly)
                            continue;
                        page->PressButton(page->ButtonIdOf(row));
                        written.push_back(page->EntryBase() + row);
                    }
                    page->OnOK();
                    rows += page->RowCount();
                }
                EXPECT_EQ(this->script.Messages(), QStringList(qsizetype(written.size()), Base::WriteDoneText()));
                std::vector<QString> values;
                QString error;
                ASSERT_TRUE(this->ReadGroupBack(group, d, &values, &error)) << error.toStdString();
                ASSERT_EQ(int(values.size()), rows);
                for (const int entry : written)
                    EXPECT_EQ(values[size_t(entry)], this->Value(group, entry))
                        << this->doc.m_Params[size_t(group)].entries[size_t(entry)].description.toStdString();
            }
        }
    }
};
