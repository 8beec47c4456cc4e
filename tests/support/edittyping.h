#pragma once
// Typing into edit controls the way a user does, offscreen.
#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <initializer_list>

// Keys as text: printable characters are typed; '\b' is Backspace, '\x7f'
// Delete, '\x03', '\x16' and '\x18' the copy, paste and cut shortcuts.
inline void TypeKeys(QWidget* widget, const QString& keys)
{
    for (QChar c : keys) {
        switch (c.unicode()) {
        case 0x08:
            QTest::keyClick(widget, Qt::Key_Backspace);
            break;
        case 0x7f:
            QTest::keyClick(widget, Qt::Key_Delete);
            break;
        case 0x03:
            QTest::keyClick(widget, Qt::Key_C, Qt::ControlModifier);
            break;
        case 0x16:
            QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
            break;
        case 0x18:
            QTest::keyClick(widget, Qt::Key_X, Qt::ControlModifier);
            break;
        default:
            if (c.unicode() < 0x80)
                QTest::keyClick(widget, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

inline void SetClipboard(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

inline QString ClipboardText()
{
    return QGuiApplication::clipboard()->text();
}

// The default locale for the lifetime of the object.
class ScopedLocale {
public:
    explicit ScopedLocale(const QLocale& locale) : m_saved(QLocale()) { QLocale::setDefault(locale); }
    ~ScopedLocale() { QLocale::setDefault(m_saved); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    QLocale m_saved;
};

// Initial text and selection, keys typed (see TypeKeys), clipboard text for
// the paste shortcut, the text and caret that result.
struct TypingCase {
    const char* mask;
    const char* text;
    int start;
    int end;
    const char* keys;
    const char* clipboard;
    const char* result;
    int caret;
};

// Runs each case on a fresh edit made under the locale (US English unless
// given).
template <class Edit>
void RunTypingCases(std::initializer_list<TypingCase> cases,
                    const QLocale& locale = QLocale(QLocale::English, QLocale::UnitedStates))
{
    const ScopedLocale scopedLocale(locale);
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << ", text '" << c.text << "' at " << c.start << ".."
                                        << c.end << ", keys '" << QString(c.keys).toStdString() << "'");
        Edit edit;
        edit.SetMask(QString::fromUtf8(c.mask));
        edit.SetText(QString::fromUtf8(c.text));
        ASSERT_EQ(edit.GetText(), QString::fromUtf8(c.text));
        edit.SetSel(c.start, c.end);
        if (c.clipboard)
            SetClipboard(QString::fromUtf8(c.clipboard));
        TypeKeys(&edit, QString::fromUtf8(c.keys));
        EXPECT_EQ(edit.GetText(), QString::fromUtf8(c.result));
        EXPECT_EQ(edit.cursorPosition(), c.caret);
    }
}
