// The program password dialogs: entry, change and refusal.
#include "ladder/passworddlg.h"
#include "support/ladderviewfixture.h"

#include <QLineEdit>

namespace {

// Lets a case set the stored password and the reading state directly. The dialogs ask the host at
// each OK, so one dialog object can serve a whole table of cases.
class PasswordHost : public TestLadderHost {
public:
    int PlcPassword() const override { return password; }
    bool IsReadingDrive() const override { return reading; }
    int password = 0;
    bool reading = false;
};

class PasswordDlgTest : public ::testing::Test {
protected:
    // Opens the dialog with the texts typed and presses OK; the messages it
    // showed, and whether it closed.
    template <typename Dialog>
    std::pair<QStringList, bool> Enter(Dialog& dialog, std::initializer_list<std::pair<int, const char*>> texts)
    {
        // Clearing first makes the returned messages those of this opening alone.
        script.Clear();
        bool closed = false;
        // The handler runs inside DoModal, so it has to be registered before that call, and the
        // locals it captures by reference are still alive when it fills them.
        script.AnswerDialog(Dialog::IDD, [&](QWidget*) {
            for (const auto& [id, text] : texts) {
                auto* edit = dialog.template Item<QLineEdit>(id);
                EXPECT_TRUE(edit->text().isEmpty()) << "each opening starts empty";
                EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
                edit->setText(QString::fromLatin1(text));
            }
            dialog.PressButton(IDOK);
            closed = dialog.IsEnded();
            // A refused entry leaves the dialog open; IDCANCEL then ends it so that DoModal can
            // return.
            return closed ? IDOK : IDCANCEL;
        });
        dialog.DoModal();
        return {script.Messages(), closed};
    }

    ModalScript script;
    PasswordHost host;
    LadderPasswordTexts texts;
};

TEST_F(PasswordDlgTest, PasswordEntryRefusesWhatIsNoPassword)
{
    CPasswordDlg dialog(&host, texts);
    host.password = 1234;
    // The stored password is compared only while the drive is being read: 0042 passes against 1234
    // at first and fails with reading set. The comparison is by number, so 01234 matches 1234.
    // Leading zeros do not count towards the range either, and the 26-digit text is refused for
    // its value 12345.
    const struct {
        const char* text;
        bool reading;
        const char* message; // nullptr: accepted
    } cases[] = {
        {"", false, "Password cann't be null."},  {"12a4", false, "Password must be Decimal."},
        {"-1", false, "Password must be Decimal."}, {"10000", false, "Beyond the range(0-9999)"},
        {"00000000000000000000012345", false, "Beyond the range(0-9999)"},
        {"0042", false, nullptr},                  {"0042", true, "Password Error."},
        {"01234", true, nullptr},                  {"9999", false, nullptr},
    };
    for (const auto& c : cases) {
        host.reading = c.reading;
        const auto [messages, closed] = Enter(dialog, {{CPasswordDlg::IDC_PASSWORD, c.text}});
        EXPECT_EQ(closed, c.message == nullptr) << c.text;
        EXPECT_EQ(messages, c.message ? QStringList {QString::fromLatin1(c.message)} : QStringList {}) << c.text;
        if (closed) {
            EXPECT_EQ(dialog.m_strPassword, QString::fromLatin1(c.text));
        }
    }
}

TEST_F(PasswordDlgTest, ChangeNeedsTheCurrentPassword)
{
    CInputPasswordDlg dialog(&host, texts);
    // The current password is checked before the new one: with 10000 and x the range message for
    // the first field appears, not the decimal message for the second. A stored 0 accepts an empty
    // current field, and an empty new one is accepted too.
    const struct {
        int password;
        const char* current;
        const char* next;
        const char* message; // "": stays open silently; nullptr: accepted
    } cases[] = {
        {0, "", "", nullptr},
        {0, "", "0815", nullptr},
        {815, "0815", "7", nullptr},
        {815, "816", "7", ""},
        {815, "8x5", "7", "Password must be Decimal."},
        {815, "10000", "x", "Beyond the range(0-9999)"},
        {815, "815", "12345", "Beyond the range(0-9999)"},
        {815, "815", "1.5", "Password must be Decimal."},
    };
    for (const auto& c : cases) {
        host.password = c.password;
        const auto [messages, closed] = Enter(dialog, {{CInputPasswordDlg::IDC_CURRENT, c.current},
                                                       {CInputPasswordDlg::IDC_NEW, c.next}});
        EXPECT_EQ(closed, c.message == nullptr) << c.current << " " << c.next;
        // Null and empty both expect no message; they differ in whether the dialog closes, which
        // the check above covers.
        const QStringList expected = c.message && *c.message ? QStringList {QString::fromLatin1(c.message)} : QStringList {};
        EXPECT_EQ(messages, expected) << c.current << " " << c.next;
        if (closed) {
            EXPECT_EQ(dialog.m_strNew, QString::fromLatin1(c.next));
        }
    }

    // A tool whose texts name the wrong current password says so.
    texts.wrongCurrent = 61783;
    // A new dialog is built after the change, so the result does not depend on when a dialog takes
    // over its texts.
    CInputPasswordDlg saying(&host, texts);
    host.password = 1;
    EXPECT_EQ(Enter(saying, {{CInputPasswordDlg::IDC_CURRENT, "2"}, {CInputPasswordDlg::IDC_NEW, "3"}}).first,
              QStringList {"Password Error."});
}

} // namespace
