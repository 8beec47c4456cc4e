#pragma once
// Typing into edit controls the way a user does, offscreen.
#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QString>
#include <QTest>
#include <QWidget>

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
