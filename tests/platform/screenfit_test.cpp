// Dialogs that the window system moves between screens of scale 1 and 2.
#include "platform/dialog.h"
#include "platform/screenfit.h"
#include "support/screenofscaletwo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <private/qhighdpiscaling_p.h>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>

namespace {

// Laid out as a control panel: a group of buttons, a value row, Exit.
class ButtonGroupDlg : public CDialog {
public:
    explicit ButtonGroupDlg(int valueWidth)
        : CDialog(303)
    {
        auto* layout = new QVBoxLayout(this);
        auto* group = new QGroupBox(QStringLiteral("Control"), this);
        auto* grid = new QGridLayout(group);
        const char* captions[] = {"RUN", "STOP", "FWD", "REV", "JOG FWD", "JOG REV"};
        for (int cell = 0; cell < 6; ++cell)
            grid->addWidget(AddButton(1001 + cell, QString::fromLatin1(captions[cell])), cell / 2, cell % 2);
        layout->addWidget(group);
        auto* value = new QLineEdit(this);
        value->setMinimumWidth(valueWidth);
        layout->addWidget(value);
        layout->addLayout(AddOkCancelRow(false, QStringLiteral("Exit")));
    }
};

// The window system moving the window with its device pixels, its centre
// to the middle of the screen, then telling it of its new screen.
void MoveByWindowSystem(QWidget* window, QScreen* to)
{
    QWindow* native = window->windowHandle();
    QRect pixels = native->handle()->geometry();
    pixels.moveCenter(QHighDpi::toNativePixels(to->availableGeometry(), to).center());
    QWindowSystemInterface::handleGeometryChange(native, pixels);
    QWindowSystemInterface::handleWindowScreenChanged(native, to);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents(); // the fitting queued on the change
}

// Moved by the window system onto a screen of another scale, a dialog keeps
// the size it had there, never less than its content needs, within the
// screen's free area: where that is too small, its content scrolls. Back
// on the first screen, it keeps the size it had on the second.
TEST(ScreenFit, ADialogMovedToAScreenOfAnotherScaleKeepsRoomForItsContent)
{
    const struct {
        const char* name;
        int valueWidth;
        bool scrolls; // on the second screen, 400 wide at its scale
    } cases[] = {{"fits", 120, false}, {"wider than the screen", 520, true}};
    const ScreenOfScaleTwo second;
    QScreen* const first = QGuiApplication::primaryScreen();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonGroupDlg dlg(c.valueWidth);
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        const QSize least = dlg.layout()->minimumSize();
        const QSize shown = dlg.size();
        ASSERT_GE(shown.width(), least.width());
        ASSERT_GE(shown.height(), least.height());
        const auto roomForContent = [&dlg] {
            for (int id = 1001; id <= 1006; ++id) {
                const QWidget* button = dlg.GetDlgItem(id);
                EXPECT_GE(button->height(), button->minimumSizeHint().height()) << ControlText(button).toStdString();
            }
            EXPECT_TRUE(dlg.screen()->availableGeometry().contains(dlg.frameGeometry()));
        };

        MoveByWindowSystem(&dlg, ScreenOfScaleTwo::Screen());
        ASSERT_EQ(dlg.screen(), ScreenOfScaleTwo::Screen());
        ASSERT_DOUBLE_EQ(dlg.devicePixelRatioF(), 2);
        roomForContent();
        const auto* scroll = dlg.findChild<QScrollArea*>();
        EXPECT_EQ(scroll != nullptr, c.scrolls);
        if (!c.scrolls) {
            EXPECT_EQ(dlg.size(), shown);
        } else if (scroll) {
            EXPECT_GE(scroll->widget()->height(), scroll->widget()->layout()->minimumSize().height());
        }
        const QSize onSecond = dlg.size();

        MoveByWindowSystem(&dlg, first);
        ASSERT_EQ(dlg.screen(), first);
        roomForContent();
        EXPECT_EQ(dlg.size(), onSecond);
    }
}

} // namespace
