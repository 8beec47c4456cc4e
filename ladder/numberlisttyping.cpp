#include "ladder/numberlisttyping.h"
#include "ladder/ladderprogram.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QSignalBlocker>

#include <algorithm>
#include <cstring>

NumberListTyping::NumberListTyping(QComboBox* list, const char* keys, std::function<int()> limit,
                                   std::function<void()> chosen)
    : QObject(list)
    , m_list(list)
    , m_keys(keys)
    , m_limit(std::move(limit))
    , m_chosen(std::move(chosen))
{
    list->installEventFilter(this);
    list->view()->installEventFilter(this);
}

bool NumberListTyping::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || (watched != m_list && watched != m_list->view()))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const int code = key->key();
    const bool keypad = key->modifiers() & Qt::KeypadModifier;
    if ((key->modifiers() & ~Qt::KeypadModifier) || code < Qt::Key_1 || code > Qt::Key_Z)
        return false;
    const char c = char(code);
    // The keypad types digits only; '0' never starts or ends a number.
    if (!std::strchr(m_keys, c) || (keypad && c > '9') || m_limit() <= 0)
        return false;
    OnKey(c);
    return true;
}

void NumberListTyping::OnKey(char key)
{
    const int digit = HexDigitValue(key);
    const auto exists = [this](int entry) { return entry >= 0 && entry < m_list->count(); };
    int entry;
    // A list the mouse dropped down takes its first key too.
    if (!m_list->view()->isVisible() || !m_nFirstKey) {
        m_nFirstKey = key;
        entry = std::max(digit - 1, 0);
        if (!m_list->view()->isVisible())
            m_list->showPopup();
    } else {
        const int value = HexDigitValue(char(m_nFirstKey)) * 16 + digit;
        m_nFirstKey = 0;
        m_list->hidePopup();
        entry = value < m_limit() ? std::max(value - 1, 0) : digit - 1;
        // Two keys that name no number of the list: the second key's number.
        if (!exists(entry))
            entry = digit - 1;
    }
    // A key that names no number keeps the number shown.
    if (!exists(entry))
        entry = m_list->currentIndex();
    {
        const QSignalBlocker blocker(m_list);
        m_list->setCurrentIndex(entry);
    }
    // The dropped-down list marks it too (it would choose its own mark on Enter).
    if (m_list->view()->isVisible())
        m_list->view()->setCurrentIndex(m_list->model()->index(m_list->currentIndex(), m_list->modelColumn()));
    m_chosen();
}
