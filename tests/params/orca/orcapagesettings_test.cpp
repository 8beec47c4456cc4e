// What the Orca pages go by and what they send: the pages' station's
// settings while linked, the project's own once unlinked (or started
// offline); the project's value shown and sent whole; a text finer than the
// steps refused for those steps, one beyond every range for the range.
#include "orca/valueformat.h"
#include "orcalinkededitor.h"
#include "support/writerequests.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using orca::CMainFrame;
using orca::COrcaGroupDlg;

constexpr int k0008Row = 6;     // on page 00a
constexpr int k0008Range = 1075;
constexpr int kRunDirectionRow = 1;

class OrcaPageSettings : public OrcaLinkedEditor {
protected:
    QString& Project(int group, int parameter)
    {
        return doc.m_Params[size_t(group)].entries[size_t(orca::EntryOf(group, parameter))].value;
    }
    QString Name(int group, int parameter) const
    {
        return doc.m_Params[size_t(group)].entries[size_t(orca::EntryOf(group, parameter))].description.trimmed();
    }
    // An editor of the group on the settings of another frame than the
    // fixture's.
    std::unique_ptr<COrcaGroupDlg> OpenOn(CMainFrame& on, int group)
    {
        auto editor = std::make_unique<COrcaGroupDlg>(orca::OrcaEditorHost {on, doc, keyboard, {}});
        editor->m_nGroup = group;
        editor->m_nEntry = 0;
        editor->Create();
        return editor;
    }
    static QString RangeShown(const COrcaGroupDlg& editor)
    {
        return qobject_cast<QLabel*>(editor.Page(0)->GetDlgItem(k0008Range))->text();
    }
};

// Linked, the pages go by the pages' station's unit, but show the project's
// value whole; unlinked, or started offline, by the project's own 00-31 and
// 00-02: its range, its steps for OK, its run source for 00-01.
TEST_F(OrcaPageSettings, ThePagesGoByTheProjectOnceUnlinked)
{
    const QString steps = "The project counts frequencies in steps of 0.1 Hz (00-31): " + Name(0, 8)
                          + " 45.55 cannot be taken as it is.";
    const struct {
        const char* unit;      // the project's 00-31; the drive linked before counts in the other
        const char* runSource; // the project's 00-02; the drive's is the other of 0 and 3
        const char* value;     // the project's 00-08, shown as it stands once unlinked
        const char* linkedShown;
        const char* linkedRange;
        const char* range;
        const char* typed;
        const char* stored; // 00-08 after OK
        QString message;
    } cases[] = {
        {"0", "0", "45.55", "45.55", "0.0~1200.0", "0.00~400.00", "45.56", "45.56", {}}, // whole, not 45.5
        {"1", "3", "45.5", "45.50", "0.00~400.00", "0.0~1200.0", "45.55", "45.5", steps},
    };
    for (const auto& c : cases) {
        for (const bool restarted : {false, true}) {
            SCOPED_TRACE(testing::Message() << "project unit " << c.unit << (restarted ? ", started offline" : ", unlinked"));
            Project(0, 31) = c.unit;
            Project(0, 2) = c.runSource;
            Project(0, 8) = c.value;
            CMainFrame fresh;
            if (!restarted) {
                frame.m_bLinked = 1;
                frame.m_nFreqResolution = *c.unit == '0' ? 1 : 0;
                frame.m_nRunSource = *c.runSource == '0' ? 3 : 0;
                const auto linked = Open(0, 0);
                EXPECT_EQ(linked->Page(0)->EditOf(k0008Row)->text(), c.linkedShown);
                EXPECT_EQ(RangeShown(*linked), c.linkedRange);
                frame.m_bLinked = 0; // as Unlink leaves it, the copy kept (a frame without its window has no panes)
            }
            const auto editor = restarted ? OpenOn(fresh, 0) : Open(0, 0);
            CParamPage* page = editor->Page(0);
            EXPECT_EQ(page->EditOf(k0008Row)->text(), c.value);
            EXPECT_EQ(RangeShown(*editor), c.range);
            EXPECT_EQ(page->ComboOf(kRunDirectionRow)->isEnabled(), *c.runSource == '0');
            script.Clear();
            page->EditOf(k0008Row)->setText(c.typed);
            editor->PressButton(IDOK);
            EXPECT_EQ(Project(0, 8), c.stored);
            EXPECT_EQ(script.Messages(), c.message.isEmpty() ? QStringList {} : QStringList {c.message});
        }
    }
}

// A row the user did not type in sends the project's value whole, each
// station judging it by its own steps: 12.34 goes as 12.34 to the 0.01 Hz
// station 2 though the pages go by station 1 at 0.1 Hz, which refuses it.
TEST_F(OrcaPageSettings, ARowNotTypedInSendsTheProjectsValueWhole)
{
    frame.m_nFreqResolution = 1;
    drive.SetRegister(1, 0x001F, 1);
    drive.SetRegister(2, 0x001F, 0);
    Project(5, 1) = "12.34";
    const auto editor = Open(5, 0);
    CParamPage* page = editor->Page(0);
    EXPECT_EQ(page->EditOf(1)->text(), "12.34");
    const struct {
        const char* stations;
        QStringList writes;
        QString message;
    } cases[] = {
        {"2", {"2:0501=1234"}, "Write successful !"}, // 02 06 05 01 04 d2
        {"1,2", {}, "Station NO: 1 counts frequencies in steps of 0.1 Hz: " + Name(5, 1)
                        + " 12.34 cannot be sent to it as it is. Nothing was written."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stations);
        drive.ClearLog();
        script.Clear();
        Choose(c.stations);
        page->PressButton(1005 + 1);
        EXPECT_EQ(Writes(), c.writes);
        EXPECT_EQ(script.Messages(), QStringList {c.message});
        EXPECT_EQ(page->EditOf(1)->text(), "12.34");
        EXPECT_TRUE(page->IsUntouched(1));
    }
}

// A text within the range but finer than the steps of every drive is
// refused for the steps, by the page check of Transmit Group and OK as by a
// write button; one that only a drive of other steps counts and holds
// beyond its range is refused for that range, before any station is chosen.
TEST_F(OrcaPageSettings, ATextFinerThanTheStepsIsRefusedForThem)
{
    const auto finer = [this](int group, int parameter, const char* text) {
        return "Station NO: 1 counts frequencies in steps of 0.01 Hz: " + Name(group, parameter) + ' ' + text
               + " cannot be sent to it as it is. Nothing was written.";
    };
    const auto rowSteps = [this](int group, int parameter, const char* text) {
        return Name(group, parameter) + " counts in steps of 0.1: " + text + " cannot be taken as it is.";
    };
    enum How { Transmit, Ok, Button };
    const struct {
        int unit; // of the pages' station 1 (and the others)
        How how;
        int group, parameter;
        const char* text;
        QString message;
    } cases[] = {
        {0, Transmit, 5, 1, "12.345", finer(5, 1, "12.345")},
        {0, Transmit, 0, 8, "50.055", finer(0, 8, "50.055")},
        {0, Ok, 0, 8, "50.055", finer(0, 8, "50.055")},
        {0, Button, 0, 8, "50.055", finer(0, 8, "50.055")},
        {0, Transmit, 1, 3, "300.05", rowSteps(1, 3, "300.05")},
        {0, Transmit, 0, 14, "10.05", rowSteps(0, 14, "10.05")},
        {1, Button, 0, 8, "400.01", "Beyond the range !\n" + Name(0, 8) + ": 0.00~400.00"},
        {1, Ok, 0, 8, "400.01", "Beyond the range !\n" + Name(0, 8) + ": 0.00~400.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << orca::ParameterCode(c.group, c.parameter).toStdString() << ' ' << c.text
                                        << " how " << c.how << " unit " << c.unit);
        frame.m_nFreqResolution = c.unit;
        for (const int station : {1, 2, 3})
            drive.SetRegister(station, 0x001F, std::uint16_t(c.unit));
        const QString before = Project(c.group, c.parameter);
        const auto editor = Open(c.group, 0);
        CParamPage* page = nullptr;
        int row = -1;
        for (CParamPage* p : editor->Pages())
            for (int r = 0; r < p->RowCount(); ++r)
                if (p->Row(r).reg == c.group * 256 + c.parameter)
                    page = p, row = r;
        ASSERT_NE(page, nullptr);
        page->EditOf(row)->setText(c.text);
        drive.ClearLog();
        script.Clear();
        switch (c.how) {
        case Transmit: editor->PressButton(COrcaGroupDlg::IDC_TRANSMIT_GROUP); break;
        case Ok: editor->PressButton(IDOK); break;
        case Button: page->PressButton(page->ButtonIdOf(row)); break;
        }
        EXPECT_EQ(script.Messages(), QStringList {c.message});
        EXPECT_TRUE(script.Dialogs().empty()) << "refused before any station is chosen";
        EXPECT_EQ(WriteRequestCount(drive), 0);
        EXPECT_EQ(Project(c.group, c.parameter), before);
    }
}

} // namespace
