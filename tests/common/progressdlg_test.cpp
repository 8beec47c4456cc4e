#include "common/progressdlg.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace {

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A transfer sets the same position and text again and again: only a
// change costs a repaint.
TEST(ProgressDlg, RepaintsOnlyWhatChanged)
{
    CProgressDlg progress;
    progress.Create();
    progress.ShowWindow(true);
    PaintCounter bar(progress.m_ctlProgress);
    PaintCounter group(progress.m_stGroup);

    progress.SetRange(25);
    progress.SetRange(25);
    progress.SetPos(3);
    progress.SetPos(3);
    progress.SetPos(3);
    EXPECT_EQ(bar.paints, 2); // the range, then the position
    EXPECT_EQ(progress.m_ctlProgress->value(), 3);

    progress.SetGroupText(QStringLiteral("03-XX --Station Num:1"));
    const int afterText = group.paints;
    EXPECT_GE(afterText, 1);
    progress.SetGroupText(QStringLiteral("03-XX --Station Num:1"));
    progress.SetPos(3);
    EXPECT_EQ(group.paints, afterText);
    EXPECT_EQ(bar.paints, 2);
    progress.ShowWindow(false);
}

// Texts longer than the template's places are shown whole, side by side.
TEST(ProgressDlg, LabelsGrowToTheirTexts)
{
    CProgressDlg progress;
    progress.Create();
    const int templateWidth = progress.width();
    progress.m_strOperation = QStringLiteral("Write Inverter function parameter . . .");
    progress.UpdateData(FALSE);
    progress.SetGroupText(QStringLiteral("22-XX --Station Num:32"));

    const QLabel* operation = progress.Item<QLabel>(1076);
    const QLabel* group = progress.m_stGroup;
    EXPECT_GE(operation->width(), operation->sizeHint().width());
    EXPECT_GE(group->width(), group->sizeHint().width());
    EXPECT_GT(group->x(), operation->geometry().right());
    EXPECT_GT(progress.width(), group->geometry().right());
    EXPECT_GE(progress.width(), templateWidth);
    EXPECT_LT(progress.m_ctlProgress->geometry().right(), progress.width());
}

} // namespace
