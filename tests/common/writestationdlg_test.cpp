// The write-station dialog the tools share opens ready for typing: the
// station box has the focus and the list it offers is selected, so what the
// user types replaces that list and Enter writes to the list typed.
#include "common/writestationdlg.h"
#include "testing/modalscript.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int kWriteDialog = 144;
// No refusal is met here: the texts are never shown.
constexpr WriteStationTexts kTexts {0, 0, {0, 0, 0, 0}};

TEST(WriteStationDialogBase, OpensWithTheStationBoxFocusedSoTypingReplacesTheList)
{
    // Orca's dialog offers "1", Wren's the stations of the last link.
    for (const char* offered : {"1", "1-3"}) {
        SCOPED_TRACE(offered);
        ModalScript script;
        bool focusedAtOpening = false;
        bool focusedShown = false;
        QString selected;
        script.AnswerDialog(kWriteDialog, [&](QWidget* widget) {
            CDialog* dlg = ModalScript::AsDialog(widget);
            auto* edit = dlg->Item<QLineEdit>(CWriteStationDlgBase::IDC_STATIONS);
            focusedAtOpening = dlg->focusWidget() == edit;
            selected = edit->selectedText();
            // Shown as the user sees it: the keys go where the focus is.
            dlg->show();
            dlg->activateWindow();
            if (!QTest::qWaitForWindowActive(dlg))
                return int(IDCANCEL);
            QWidget* focus = QApplication::focusWidget();
            focusedShown = focus == edit;
            if (!focus)
                return int(IDCANCEL);
            QTest::keyClicks(focus, QStringLiteral("2"));
            QTest::keyClick(focus, Qt::Key_Return);
            if (dlg->IsEnded())
                return dlg->EndResult();
            dlg->hide();
            return int(IDCANCEL);
        });
        CWriteStationDlgBase dlg(kTexts, {1, 2, 3}, QString::fromLatin1(offered));
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_TRUE(focusedAtOpening);
        EXPECT_EQ(selected, offered);
        EXPECT_TRUE(focusedShown);
        EXPECT_EQ(dlg.m_Stations, std::vector<int> {2});
        EXPECT_EQ(script.Messages(), QStringList {});
        EXPECT_EQ(script.Unexpected(), QStringList {});
    }
}

} // namespace
