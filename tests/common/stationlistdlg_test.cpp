/*
 * Opens the two station-picking dialogs with a scripted user and checks what they offer and which
 * station they return. Choose serves both, as they differ only in type and in the ids of the
 * template and the combo box.
 */
#include "common/stationlistdlg.h"
#include "testing/modalscript.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

// Opens the dialog, records what its list offers, picks an entry and
// presses OK; returns the station the dialog chose.
template <typename Dialog>
int Choose(std::vector<int> linked, int templateId, int comboId, int pick, QStringList* offered)
{
    ModalScript script;
    // The answer has to be registered before DoModal, which runs it while the dialog is open.
    script.AnswerDialog(templateId, [&](QWidget* widget) {
        auto* combo = ModalScript::AsDialog(widget)->template Item<QComboBox>(comboId);
        for (int i = 0; i < combo->count(); ++i)
            *offered << combo->itemText(i);
        combo->setCurrentIndex(pick);
        return script.Press(widget, IDOK);
    });
    Dialog dlg(std::move(linked));
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(script.Unexpected(), QStringList {});
    return dlg.m_nStation;
}

TEST(StationListDialogs, OfferTheLinkedStations)
{
    QStringList offered;
    EXPECT_EQ(Choose<CReadStationDlg>({1, 3, 5}, 208, 1025, 1, &offered), 3);
    EXPECT_EQ(offered, (QStringList {"1", "3", "5"}));
    offered.clear();
    EXPECT_EQ(Choose<CStationSelectDlg>({4, 2}, 284, 1316, 1, &offered), 2);
    EXPECT_EQ(offered, (QStringList {"4", "2"}));
}

TEST(StationListDialogs, WithoutALinkGiveStationZero)
{
    QStringList offered;
    // The list is empty here, so -1 is the only index there is to pick.
    EXPECT_EQ(Choose<CReadStationDlg>({}, 208, 1025, -1, &offered), 0);
    EXPECT_EQ(offered, QStringList {});
    offered.clear();
    EXPECT_EQ(Choose<CStationSelectDlg>({}, 284, 1316, 0, &offered), 0);
    EXPECT_EQ(offered, QStringList {"NONE"});
    EXPECT_EQ(CReadStationDlg({}).m_nStation, 0);
    // This dialog starts at -1; the 0 above comes from pressing OK on "NONE".
    EXPECT_EQ(CStationSelectDlg({}).m_nStation, -1);
}

} // namespace
