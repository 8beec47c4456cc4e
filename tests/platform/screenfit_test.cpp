// Dialogs that the window system moves between screens of scale 1 and 2.
#include "platform/dialog.h"
#include "platform/screenfit.h"
#include "support/screenofscaletwo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <private/qhighdpiscaling_p.h>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>
#include <functional>
#include <memory>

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

// Laid out as a status window or a parameter editor: a page of its own
// size, with a group at its foot, that scrolls where the screen is too
// small for it; the buttons below it stay in view.
class ScrolledPageDlg : public CDialog {
public:
    ScrolledPageDlg()
        : CDialog(304)
    {
        auto* page = new QWidget;
        page->setFixedSize(600, 420);
        (new QGroupBox(QStringLiteral("Fault"), page))->setGeometry(10, 340, 580, 70);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new CScrollPane(page, this), 1);
        layout->addLayout(AddOkCancelRow(false, QStringLiteral("Exit")));
        resize(sizeHint()); // the whole page where the screen has room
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
    QCoreApplication::processEvents(); // the layout of the size it took
}

// Nothing of the window's content is cut: no scroll area of it has
// anything to scroll.
bool ShowsWhole(const QWidget& window)
{
    const auto areas = window.findChildren<QScrollArea*>();
    return std::ranges::all_of(areas, [](const QScrollArea* area) {
        return area->horizontalScrollBar()->maximum() == 0 && area->verticalScrollBar()->maximum() == 0;
    });
}

// Moved by the window system onto a screen of another scale, a dialog keeps
// the size it had there, never less than its content needs, within the
// screen's free area: where that is too small, its content scrolls. Moved
// back to a screen with room, it keeps its size where nothing was cut, and
// takes the size that shows its content whole where the smaller screen cut
// it, whether the fitting put its content in a scroll area or it scrolls a
// page of its own.
TEST(ScreenFit, ADialogMovedToAScreenOfAnotherScaleKeepsRoomForItsContent)
{
    const struct {
        const char* name;
        std::function<std::unique_ptr<CDialog>()> make;
        bool scrolls; // on the second screen, 400 wide at its scale
    } cases[] = {
        {"fits", [] { return std::make_unique<ButtonGroupDlg>(120); }, false},
        {"wider than the screen", [] { return std::make_unique<ButtonGroupDlg>(520); }, true},
        {"a page larger than the screen", [] { return std::make_unique<ScrolledPageDlg>(); }, true},
    };
    const ScreenOfScaleTwo second;
    QScreen* const first = QGuiApplication::primaryScreen();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<CDialog> made = c.make();
        CDialog& dlg = *made;
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        QCoreApplication::processEvents();
        const QSize least = dlg.layout()->minimumSize();
        const QSize shown = dlg.size();
        ASSERT_GE(shown.width(), least.width());
        ASSERT_GE(shown.height(), least.height());
        ASSERT_TRUE(ShowsWhole(dlg));
        const auto roomForContent = [&dlg] {
            for (const QPushButton* button : dlg.findChildren<QPushButton*>())
                EXPECT_GE(button->height(), button->minimumSizeHint().height()) << button->text().toStdString();
            EXPECT_TRUE(dlg.screen()->availableGeometry().contains(dlg.frameGeometry()));
        };

        MoveByWindowSystem(&dlg, ScreenOfScaleTwo::Screen());
        ASSERT_EQ(dlg.screen(), ScreenOfScaleTwo::Screen());
        ASSERT_DOUBLE_EQ(dlg.devicePixelRatioF(), 2);
        roomForContent();
        EXPECT_EQ(!ShowsWhole(dlg), c.scrolls);
        if (!c.scrolls) {
            EXPECT_EQ(dlg.size(), shown);
        }
        const QSize onSecond = dlg.size();

        MoveByWindowSystem(&dlg, first);
        ASSERT_EQ(dlg.screen(), first);
        roomForContent();
        EXPECT_TRUE(ShowsWhole(dlg)) << dlg.width() << "x" << dlg.height();
        if (c.scrolls) {
            EXPECT_GE(dlg.width(), onSecond.width());
            EXPECT_GE(dlg.height(), onSecond.height());
        } else {
            EXPECT_EQ(dlg.size(), shown);
        }
    }
}

} // namespace
