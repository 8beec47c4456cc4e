#pragma once
// A family's pages against linked virtual drives, row by row: what a row
// shows for a project text, what its button sends, whether OK accepts it and
// what it stores; what typing leaves in an edit; the range statics; every
// row of a group written and read back.
//
// The family's linked editor fixture F gives: `Editor` (its group editor,
// with static Tabs(group)), `Drive` (the drive values a row may depend on)
// with UseDrive(Drive) and DriveText(Drive), Open(group, entry),
// Entry(group, entry) (the project's ParamEntry), Choose(stations),
// Writes() ("station:register=value" of the function-06 requests),
// ReadGroupBack(group, &values, &error) (station 1's group as Read shows
// it), the texts kOutOfRange and kWriteDone, and the members drive, script
// and frame. A value the button refuses as beyond its range is refused
// before the station dialog and before any frame.
#include "params/paramlabel.h"
#include "params/parampage.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

template <class Drive>
struct PageRowCase {
    int tab, row;
    const char* project; // the entry's text in the project
    Drive drive;
    const char* shown;   // the control's text on opening (a list: its item; digit lists: their digits)
    const char* typed;   // pasted whole into the edit, the item index chosen or the digits; nullptr: nothing
    const char* written; // "register=value" sent to station 1; "" refused as out of range
    bool validates;      // the page's check at OK, of a row the user changed; the writers' of one left
    const char* stored;  // the entry after the store-back
};

// A case as its texts, for the trace of a failing one (gtest would print
// the text fields as pointers; the checks compare them as QStrings so that
// a failure shows both texts).
template <class Drive>
void PrintTo(const PageRowCase<Drive>& c, std::ostream* os)
{
    const auto text = [](const char* t) { return t ? "\"" + std::string(t) + "\"" : std::string("nothing"); };
    *os << "tab " << c.tab << " row " << c.row << ", project " << text(c.project) << ", shown " << text(c.shown)
        << ", typed " << text(c.typed) << ", written " << text(c.written) << ", validates "
        << (c.validates ? "yes" : "no") << ", stored " << text(c.stored);
}

template <class F>
class PageRows : public F {
protected:
    using Drive = typename F::Drive;
    using RowCase = PageRowCase<Drive>;

    // The entry that brings a tab to the front (0 for the first tab).
    static int FirstEntry(int group, int tab)
    {
        return tab == 0 ? 0 : F::Editor::Tabs(group).tabs[size_t(tab)].firstEntry;
    }

    // A tab shows the entries from the first that brings it to the front.
    void Run(int group, const RowCase& c)
    {
        SCOPED_TRACE("group " + std::to_string(group) + ", " + ::testing::PrintToString(c) + ", "
                     + this->DriveText(c.drive).toStdString());
        this->UseDrive(c.drive);
        const int entry = FirstEntry(group, c.tab) + c.row;
        this->Entry(group, entry).value = c.project;
        const auto editor = this->Open(group, entry);
        CParamPage* page = editor->Page(c.tab);
        EXPECT_EQ(Shown(*page, c.row), QString::fromUtf8(c.shown));
        if (c.typed)
            Enter(*page, c.row, c.typed);

        this->drive.ClearLog();
        this->script.Clear();
        this->Choose("1");
        page->PressButton(page->ButtonIdOf(c.row));
        const bool refused = QString(c.written).isEmpty();
        EXPECT_EQ(this->Writes(), refused ? QStringList() : QStringList {QStringLiteral("1:") + c.written});
        if (refused && !StationRefusal().isEmpty()) {
            // The station's own check after its reads, else the page's
            // before the station dialog; no write either way.
            ExpectRefusal(*page, c.row, StationRefusal());
            for (const auto& entry : this->drive.Log())
                EXPECT_EQ(entry.request[1], 0x03);
        } else if (refused) {
            // Judged before the station dialog and before any frame.
            ExpectRefusal(*page, c.row);
            EXPECT_EQ(this->script.Dialogs(), std::vector<int> {});
            EXPECT_EQ(this->drive.Log().size(), 0u);
        } else {
            // Success first; a row may add what the drive now holds (00-31
            // of Orca: the unit it moved).
            ASSERT_EQ(this->script.Messages().size(), 1);
            EXPECT_EQ(this->script.Messages().front().section(u'\n', 0, 0), F::kWriteDone);
        }

        // OK checks an edit the user changed; one left as the page filled it
        // passes, its text judged by the writers, by the row's range.
        this->script.Clear();
        const bool untouched = page->IsUntouched(c.row);
        EXPECT_EQ(page->ValidatePage(), c.validates || untouched ? TRUE : FALSE);
        if (!c.validates && !untouched)
            ExpectRefusal(*page, c.row);
        if (untouched && page->EditOf(c.row)) {
            EXPECT_EQ(IsRowValue(page->Def(), c.row, QString::fromUtf8(c.project), editor->Policy()), c.validates);
        }
        // The editor stores its pages only once every one passed.
        if (c.validates || untouched)
            page->OnOK();
        EXPECT_EQ(this->Entry(group, entry).value, QString::fromUtf8(c.stored));
    }

    // The messages shown are one refusal of the row: the family's
    // out-of-range text, then the row's label (and its range); after the
    // station dialog, that station's own.
    void ExpectRefusal(const CParamPage& page, int row, const QString& stationNamed = QString())
    {
        const QString named = F::kOutOfRange + u'\n' + page.LabelOf(row)->text();
        const QStringList& messages = this->script.Messages();
        const QString about = this->script.Dialogs().empty() ? QString() : stationNamed;
        // A text within the range but finer than the steps is refused for
        // those: a frequency's by the station's unit, another row's by its
        // decimals.
        const QString code = page.LabelOf(row)->text().left(5);
        const bool steps = messages.size() == 1 && messages.front().contains(code)
                           && ((!StationSteps().isEmpty() && messages.front().startsWith(StationSteps()))
                               || (messages.front().startsWith(code)
                                   && messages.front().contains(QStringLiteral(" counts in steps of "))));
        EXPECT_TRUE(steps || (messages.size() == 1 && messages.front().startsWith(about + named)))
            << messages.join(u'|').toStdString() << " is no refusal naming " << (about + named).toStdString();
    }
    // How the chosen station's own check begins its refusal, where the
    // family's pages leave it a text some drive could take; empty elsewhere.
    static QString StationRefusal()
    {
        if constexpr (requires { F::kStationRefusal; })
            return F::kStationRefusal;
        else
            return QString();
    }
    static QString StationSteps()
    {
        if constexpr (requires { F::kStationSteps; })
            return F::kStationSteps;
        else
            return QString();
    }

    // A list's item, the digit lists' items side by side, or an edit's text.
    static QString Shown(const CParamPage& page, int row)
    {
        const ParamRow& r = page.Row(row);
        if (r.control == ControlKind::Combo)
            return page.ComboOf(row)->currentText();
        if (r.control != ControlKind::DigitCombos)
            return page.EditOf(row)->text();
        QString digits;
        for (int d = 0; d < r.digitCount; ++d)
            digits += page.ComboOf(row, d)->currentText();
        return digits;
    }
    // The item index of a list, one digit per digit list, or an edit's new text.
    static void Enter(CParamPage& page, int row, const QString& typed)
    {
        const ParamRow& r = page.Row(row);
        if (r.control == ControlKind::Combo)
            page.ComboOf(row)->setCurrentIndex(typed.toInt());
        else if (r.control == ControlKind::DigitCombos)
            for (int d = 0; d < r.digitCount && d < typed.size(); ++d)
                page.ComboOf(row, d)->setCurrentIndex(typed.mid(d, 1).toInt());
        else
            page.EditOf(row)->setText(typed);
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

    // Every register of the groups at a value no page shows, so that a row
    // that is not written cannot read back as stored.
    void ClearGroupsInDrive(std::initializer_list<int> groups)
    {
        for (const int group : groups)
            for (int reg = group << 8; reg < (group + 1) << 8; ++reg)
                this->drive.SetRegister(1, reg, 0x7777);
    }

    // Every row of the groups written from its page with the project's
    // values to station 1 reads back from the drive as the text the page
    // stores once chosen. Rows that are never written are neither pressed
    // nor read back.
    void ExpectEveryRowReadsBackAsStoredNow(std::initializer_list<int> groups)
    {
        this->Choose("1");
        for (const int group : groups) {
            SCOPED_TRACE(QStringLiteral("group %1").arg(group).toStdString());
            this->script.Clear();
            const auto editor = this->Open(group, 0);
            int rows = 0;
            std::vector<std::pair<int, QString>> written; // entry, chosen text
            for (CParamPage* page : editor->Pages()) {
                for (int row = 0; row < page->RowCount(); ++row) {
                    if (page->Row(row).readOnly)
                        continue;
                    page->PressButton(page->ButtonIdOf(row));
                    written.emplace_back(page->EntryBase() + row, page->ChosenText(row).value_or(QString()));
                }
                rows += page->RowCount();
            }
            EXPECT_EQ(this->script.Messages(), QStringList(qsizetype(written.size()), F::kWriteDone));
            std::vector<QString> values;
            QString error;
            ASSERT_TRUE(this->ReadGroupBack(group, &values, &error)) << error.toStdString();
            // A group may hold an entry that no page shows (Lynx 12-10).
            ASSERT_GE(int(values.size()), rows);
            for (const auto& [entry, chosen] : written)
                EXPECT_EQ(values[size_t(entry)], chosen) << this->Entry(group, entry).description.toStdString();
        }
    }
};
