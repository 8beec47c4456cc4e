#include "orca/writestationdlg.h"
#include "testing/modalscript.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using orca::CWriteStationDlg;

constexpr int kWriteDialog = 144;

TEST(WriteStationDialog, TakesLinkedStationsOrEveryDrive)
{
    const struct {
        bool all;
        const char* text;
        std::vector<int> stations; // empty: refused
        const char* message;       // nullptr: none
    } cases[] = {
        {false, "1,3", {1, 3}, nullptr},
        {false, "5,1", {5, 1}, nullptr},
        {true, "7-9", {0}, nullptr},
        {true, "", {0}, nullptr},
        {false, "1-3", {}, "The station number 2 hasn't exist !"},
        {false, "", {}, "The station number should not be null."},
        {false, "3,3", {}, "The station number can not be repeat!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ModalScript script;
        bool stayedOpen = false;
        QString selected;
        script.AnswerDialog(kWriteDialog, [&](QWidget* widget) {
            CDialog* dlg = ModalScript::AsDialog(widget);
            ModalScript::Fill(widget, {{CWriteStationDlg::IDC_STATIONS, c.text}});
            dlg->PressButton(c.all ? CWriteStationDlg::IDC_ALL_INVERTER : CWriteStationDlg::IDC_SINGLE);
            dlg->PressButton(IDOK);
            if (dlg->IsEnded())
                return dlg->EndResult();
            stayedOpen = true;
            selected = dlg->Item<QLineEdit>(CWriteStationDlg::IDC_STATIONS)->selectedText();
            // Corrected, the next OK goes through.
            ModalScript::Fill(widget, {{CWriteStationDlg::IDC_STATIONS, "3"}});
            dlg->PressButton(IDOK);
            return dlg->EndResult();
        });
        CWriteStationDlg dlg({1, 3, 5});
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(stayedOpen, c.stations.empty());
        EXPECT_EQ(dlg.m_Stations, c.stations.empty() ? std::vector<int> {3} : c.stations);
        EXPECT_EQ(script.Messages(), c.message ? QStringList {c.message} : QStringList {});
        if (c.message && QString::fromLatin1(c.message).contains("exist")) {
            EXPECT_EQ(selected, "1-3");
        }
    }
}

TEST(WriteStationDialog, EditTakesOnlyStationListCharacters)
{
    ModalScript script;
    QString afterTyping, afterSetting;
    bool enabledAfterAll = true, enabledAfterSingle = false;
    script.AnswerDialog(kWriteDialog, [&](QWidget* widget) {
        CDialog* dlg = ModalScript::AsDialog(widget);
        auto* edit = dlg->Item<QLineEdit>(CWriteStationDlg::IDC_STATIONS);
        edit->setText(QStringLiteral("1,3"));
        edit->setCursorPosition(2);
        QTest::keyClicks(edit, QStringLiteral("x-"));
        afterTyping = edit->text();
        edit->setText(QStringLiteral("2;4"));
        afterSetting = edit->text();
        dlg->PressButton(CWriteStationDlg::IDC_ALL_INVERTER);
        enabledAfterAll = edit->isEnabled();
        dlg->PressButton(CWriteStationDlg::IDC_SINGLE);
        enabledAfterSingle = edit->isEnabled();
        return int(IDCANCEL);
    });
    CWriteStationDlg dlg({1});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(afterTyping, "1,-3");
    EXPECT_EQ(afterSetting, "1,-3");
    EXPECT_FALSE(enabledAfterAll);
    EXPECT_TRUE(enabledAfterSingle);
}

} // namespace
