/*
 * Drives the write station dialog as a user would and checks which station list it hands back,
 * which message it shows and whether it stays open. ModalScript holds a handler that runs while
 * DoModal is blocking, so the handler has to be registered before that call. What the handler sees
 * is kept in locals of the test and compared after the dialog has ended.
 */
#include "orca/writestationdlg.h"
#include "support/edittyping.h"
#include "testing/modalscript.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using orca::CWriteStationDlg;

constexpr int kWriteDialog = 144;
const char* const kListForm =
    "The station number must be 1 to 32: single or specified range separated by ',', e.g.: 1,3,5-12 !";

// Each text is typed key by key into the edit: what stands is what was
// typed, and OK takes the whole of it or refuses it.
TEST(WriteStationDialog, TakesLinkedStationsOrEveryDrive)
{
    // The dialog is opened with stations 1, 3 and 5 linked. A range is expanded before the lookup,
    // so 1-3 fails on station 2, and 13 is one number, not 1 and 3. Accepted lists keep the typed
    // order, as 5,1 shows, and All Inverter yields the single station 0 whatever the edit
    // contains.
    const struct {
        bool all;
        const char* text;
        std::vector<int> stations; // empty: refused
        const char* message;       // nullptr: none
    } cases[] = {
        {false, "1,3", {1, 3}, nullptr},
        {false, "5,1", {5, 1}, nullptr},
        {false, "01,3,", {1, 3}, nullptr},
        {true, "7-9", {0}, nullptr},
        {true, "", {0}, nullptr},
        {true, "1 2", {0}, nullptr},
        {false, "1-3", {}, "The station number 2 hasn't exist !"},
        {false, "13", {}, "The station number 13 hasn't exist !"},
        {false, "", {}, "The station number should not be null."},
        {false, "3,3", {}, "The station number can not be repeat!"},
        {false, "3-1", {}, "The station number before '-' must be less than after '-' !"},
        {false, "33", {}, "The station number can not be more than 32!"},
        {false, "1 3", {}, kListForm},
        {false, "1,,3", {}, kListForm},
        {false, "-5", {}, kListForm},
        {false, "0", {}, kListForm}, // every drive is All Inverter's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ModalScript script;
        bool stayedOpen = false;
        QString shown, selected;
        script.AnswerDialog(kWriteDialog, [&](QWidget* widget) {
            CDialog* dlg = ModalScript::AsDialog(widget);
            auto* edit = dlg->Item<QLineEdit>(CWriteStationDlg::IDC_STATIONS);
            edit->clear();
            // Typed before the mode is chosen, since All Inverter disables the edit; its rows
            // therefore reach OK with text such as 1 2 still standing.
            TypeKeys(edit, QString::fromLatin1(c.text));
            shown = edit->text();
            dlg->PressButton(c.all ? CWriteStationDlg::IDC_ALL_INVERTER : CWriteStationDlg::IDC_SINGLE);
            dlg->PressButton(IDOK);
            if (dlg->IsEnded())
                return dlg->EndResult();
            stayedOpen = true;
            // Read before Fill replaces the text, which would lose the selection left by the
            // refusal.
            selected = edit->selectedText();
            // Corrected, the next OK goes through.
            ModalScript::Fill(widget, {{CWriteStationDlg::IDC_STATIONS, "3"}});
            dlg->PressButton(IDOK);
            return dlg->EndResult();
        });
        CWriteStationDlg dlg({1, 3, 5});
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(shown, c.text);
        EXPECT_EQ(stayedOpen, c.stations.empty());
        // Refused rows end with the corrected entry, so {3} also proves that nothing of the
        // refused list was kept.
        EXPECT_EQ(dlg.m_Stations, c.stations.empty() ? std::vector<int> {3} : c.stations);
        EXPECT_EQ(script.Messages(), c.message ? QStringList {c.message} : QStringList {});
        // For a station that is not linked, the whole text must be left selected, ready to be
        // typed over.
        if (c.message && QString::fromLatin1(c.message).contains("exist")) {
            EXPECT_EQ(selected, c.text);
        }
    }
}

TEST(WriteStationDialog, EditFollowsTheChosenMode)
{
    ModalScript script;
    // Both start at the opposite of the expected result, so the test fails if the handler does not
    // run.
    bool enabledAfterAll = true, enabledAfterSingle = false;
    script.AnswerDialog(kWriteDialog, [&](QWidget* widget) {
        CDialog* dlg = ModalScript::AsDialog(widget);
        auto* edit = dlg->Item<QLineEdit>(CWriteStationDlg::IDC_STATIONS);
        dlg->PressButton(CWriteStationDlg::IDC_ALL_INVERTER);
        enabledAfterAll = edit->isEnabled();
        dlg->PressButton(CWriteStationDlg::IDC_SINGLE);
        enabledAfterSingle = edit->isEnabled();
        return int(IDCANCEL);
    });
    CWriteStationDlg dlg({1});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_FALSE(enabledAfterAll);
    EXPECT_TRUE(enabledAfterSingle);
}

} // namespace
