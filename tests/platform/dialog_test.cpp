#include "common/messagedlg.h"
#include "platform/dataexchange.h"
#include "platform/dialog.h"
#include "platform/messagebox.h"
#include "platform/screenfit.h"
#include "testing/modalscript.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// A dialog with one control of each kind the exchange handles.
class SampleDlg : public CDialog {
public:
    SampleDlg()
        : CDialog(300)
    {
        for (int id : {1001, 1002, 1003, 1004})
            connect(AddControl(id, new QLineEdit(this)), &QLineEdit::textChanged, this, [this] { ++changes; });
        AddControl(1010, new QRadioButton(QStringLiteral("a"), this));
        AddControl(1011, new QRadioButton(QStringLiteral("b"), this));
        AddControl(1012, new QRadioButton(QStringLiteral("c"), this));
        AddControl(1020, new QCheckBox(this));
        auto* combo = AddControl(1030, new QComboBox(this));
        combo->addItems({QStringLiteral("x"), QStringLiteral("y")});
        AddButton(IDOK, QStringLiteral("OK"), true);
        AddButton(IDCANCEL, QStringLiteral("Cancel"));
    }

    QString name = QStringLiteral("drive");
    int count = 5;
    UINT station = 1;
    double ratio = 0.5;
    int choice = 1;
    int ticked = 1;
    int entry = 1;
    int changes = 0;
    std::vector<int> exchanged; // controls whose value reached its member

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, 1001, name);
        DDV_MaxChars(pDX, name, 8);
        DDX_Text(pDX, 1002, count);
        DDV_MinMaxInt(pDX, count, 0, 10);
        exchanged.push_back(1002);
        DDX_Text(pDX, 1003, station);
        DDV_MinMaxUInt(pDX, station, 1, 32);
        exchanged.push_back(1003);
        DDX_Text(pDX, 1004, ratio);
        DDV_MinMaxDouble(pDX, ratio, 0.0, 1.5);
        exchanged.push_back(1004);
        DDX_Radio(pDX, 1010, choice);
        DDX_Check(pDX, 1020, ticked);
        DDX_CBIndex(pDX, 1030, entry);
    }
};

TEST(DataExchange, FillsControlsWithoutNotifyingAndReadsThemBack)
{
    SampleDlg dlg;
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ(dlg.changes, 0); // writing controls is not the user typing
    EXPECT_EQ(dlg.GetDlgItemText(1001), "drive");
    EXPECT_EQ(dlg.GetDlgItemText(1004), "0.5");
    EXPECT_EQ(dlg.IsDlgButtonChecked(1011), 1);
    EXPECT_EQ(dlg.Item<QComboBox>(1030)->currentIndex(), 1);

    dlg.SetDlgItemText(1002, QStringLiteral(" 7 "));
    EXPECT_EQ(dlg.changes, 1); // text set by other code still notifies
    dlg.CheckDlgButton(1012, 1);
    dlg.CheckDlgButton(1020, 0);
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.count, 7);
    EXPECT_EQ(dlg.choice, 2);
    EXPECT_EQ(dlg.ticked, 0);
}

TEST(DataExchange, StopsAtTheFirstFailingControl)
{
    struct Case {
        int control;
        const char* text;
        const char* message;
        std::vector<int> exchanged;
    } cases[] = {
        {1002, "12", "Please enter an integer between 0 and 10.", {}},
        {1002, "x", "Please enter an integer.", {}},
        {1003, "-1", "Please enter a positive integer.", {1002}},
        {1003, "33", "Please enter an integer between 1 and 32.", {1002}},
        {1004, "2", "Please enter a number between 0 and 1.5.", {1002, 1003}},
        {1001, "ninechars", "Please enter no more than 8 characters.", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ModalScript script;
        SampleDlg dlg;
        dlg.UpdateData(FALSE);
        dlg.Item<QLineEdit>(1001)->setMaxLength(32767); // as typed past a limit by code
        dlg.SetDlgItemText(c.control, QString::fromLatin1(c.text));
        dlg.SetDlgItemText(1004, QStringLiteral("x")); // also bad, but never reached first
        if (c.control == 1004)
            dlg.SetDlgItemText(1004, QString::fromLatin1(c.text));
        dlg.exchanged.clear();
        dlg.count = -99;

        EXPECT_FALSE(dlg.UpdateData(TRUE));
        EXPECT_EQ(script.Messages(), QStringList {QString::fromLatin1(c.message)});
        EXPECT_EQ(dlg.exchanged, c.exchanged);
        EXPECT_EQ(dlg.choice, 1); // controls after the failing one untouched
    }
}

TEST(DataExchange, ScriptFillsAndPressesOkThroughTheExchange)
{
    ModalScript script;
    script.AnswerDialog(300, IDOK, {{1001, QStringLiteral("pump")}, {1002, QStringLiteral("3")}, {1010, true}, {1030, 0}});
    SampleDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.name, "pump");
    EXPECT_EQ(dlg.count, 3);
    EXPECT_EQ(dlg.choice, 0);
    EXPECT_EQ(dlg.entry, 0);
    EXPECT_TRUE(script.Unexpected().isEmpty());

    // A failing exchange keeps the dialog open: the script fails the test.
    script.AnswerDialog(300, IDOK, {{1002, QStringLiteral("99")}});
    SampleDlg second;
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(second.DoModal(), IDCANCEL), "dialog 300 stayed open after button 1");
    EXPECT_EQ(script.Unexpected().size(), 1);
}

// Nothing a test forgot to answer may hang it or pass unnoticed: a script
// without an answer and the test main's own hook both fail the test, naming
// the dialog or the box.
TEST(DataExchange, UnansweredDialogsAndBoxesFailTheTest)
{
    {
        ModalScript script;
        SampleDlg dlg;
        EXPECT_NONFATAL_FAILURE(EXPECT_EQ(dlg.DoModal(), IDCANCEL), "nobody answered the dialog 300");
        EXPECT_NONFATAL_FAILURE(EXPECT_EQ(AfxMessageBox(QStringLiteral("Go on?"), MB_YESNO), IDCANCEL),
                                "nobody answered the message box: Go on?");
        EXPECT_EQ(script.Unexpected().size(), 2);
    }
    SampleDlg dlg;
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(dlg.DoModal(), IDCANCEL), "nobody answered the dialog 300");
    EXPECT_NONFATAL_FAILURE(AfxMessageBox(QStringLiteral("Saved.")), "nobody answered the message box: Saved.");
    CErrorDlg error;
    error.m_strText = QStringLiteral("Port busy");
    EXPECT_NONFATAL_FAILURE(error.DoModal(), "Port busy");
}

// A modeless dialog whose click shows a message: a timer of another window
// ends the dialog while the message is read.
class EndedUnderItsClickDlg : public CDialog {
public:
    explicit EndedUnderItsClickDlg(QWidget* owner)
        : CDialog(300, owner)
    {
        AddButton(1001, QStringLiteral("Say"));
        OnButton(1001, [this] {
            const QPointer<CDialog> self(this);
            QTimer::singleShot(20, [self] {
                if (self)
                    self->DestroyAndDelete();
            });
            AfxMessageBox(QStringLiteral("Said"), MB_OK);
            hiddenAfterMessage = self && !self->isVisible();
        });
    }
    bool hiddenAfterMessage = false;
};

// Ended under its own handler, the dialog is hidden at once and deleted
// only once the handler has returned; ended when idle, at once.
TEST(DialogLifetime, AnEndedDialogOutlivesItsOwnHandler)
{
    ModalScript script;
    script.DwellOnMessageBoxes(200);
    QWidget owner;
    QPointer<EndedUnderItsClickDlg> dialog = new EndedUnderItsClickDlg(&owner);
    dialog->Create(&owner);
    dialog->ShowWindow(true);
    dialog->Item<QPushButton>(1001)->click();
    ASSERT_TRUE(dialog) << "alive when its click returns";
    EXPECT_TRUE(dialog->hiddenAfterMessage);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 2000));

    QPointer<CDialog> idle = new CDialog(300, &owner);
    idle->Create(&owner);
    idle->DestroyAndDelete();
    EXPECT_TRUE(idle.isNull());
}

// Windows faces are missing here: every template's face is the desktop's
// one UI family at the template's size, never a serif or monospace guess.
TEST(DialogTemplate, FacesMapToTheDesktopFamilyAtTheirSize)
{
    class TemplateDlg : public CDialog {
    public:
        TemplateDlg(const QString& face, int size)
            : CDialog(301)
        {
            SetTemplate(face, size, 100, 50);
        }
    };
    for (const char* face : {"Tahoma", "MS Sans Serif", "宋体", "MS Shell Dlg"}) {
        TemplateDlg dlg(QString::fromUtf8(face), 9);
        EXPECT_EQ(QFontInfo(dlg.font()).family(), QFontInfo(QApplication::font()).family()) << face;
        EXPECT_EQ(dlg.font().pointSize(), 9) << face;
    }
    TemplateDlg fixed(QStringLiteral("Courier New"), 10);
    EXPECT_TRUE(QFontInfo(fixed.font()).fixedPitch());
    EXPECT_EQ(fixed.font().pointSize(), 10);
}

// A window larger than the screen's free area fits inside it: its size at
// most the area's, moved as little as needed.
TEST(ScreenFit, AWindowTakesNoMoreThanTheAreaAndLiesInside)
{
    const struct {
        QRect frame, area, fitted;
    } cases[] = {
        {QRect(10, 10, 100, 50), QRect(0, 0, 800, 500), QRect(10, 10, 100, 50)},     // fits: stays
        {QRect(0, 0, 870, 472), QRect(0, 0, 800, 500), QRect(0, 0, 800, 472)},       // too wide
        {QRect(700, 450, 200, 100), QRect(0, 0, 800, 500), QRect(600, 400, 200, 100)}, // off the corner
        {QRect(-50, -20, 900, 600), QRect(0, 0, 800, 500), QRect(0, 0, 800, 500)},   // larger both ways
        {QRect(0, 0, 300, 200), QRect(100, 50, 640, 400), QRect(100, 50, 300, 200)}, // a panel on the left
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitInside(c.frame, c.area), c.fitted) << c.frame.width() << "x" << c.frame.height();
}

// A dialog of fixed size that the area cannot hold scrolls its content; its
// button in the far corner is reached by scrolling.
TEST(ScreenFit, AFixedDialogLargerThanTheAreaScrollsItsContent)
{
    class LargeDlg : public CDialog {
    public:
        LargeDlg()
            : CDialog(302)
        {
            SetTemplate(QStringLiteral("Tahoma"), 10, 400, 300);
            AddButton(IDOK, QStringLiteral("OK"), true)->setGeometry(MapDialogRect(340, 280, 50, 14));
        }
    } dlg;
    const QRect area(20, 10, 300, 200);
    dlg.show();
    FitToArea(&dlg, area);
    QCoreApplication::processEvents();
    EXPECT_TRUE(area.contains(dlg.frameGeometry())) << dlg.frameGeometry().width() << "x" << dlg.frameGeometry().height();
    auto* scroll = dlg.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    QWidget* ok = dlg.GetDlgItem(IDOK);
    ASSERT_TRUE(scroll->widget()->isAncestorOf(ok));
    scroll->ensureWidgetVisible(ok);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dlg.rect().contains(QRect(ok->mapTo(&dlg, QPoint(0, 0)), ok->size())));
    EXPECT_TRUE(ok->isVisible());
}

} // namespace
