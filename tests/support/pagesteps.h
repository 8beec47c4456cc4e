#pragma once
// A dialog or page driven as a user drives it: a list entry chosen, text
// typed into an edit or pasted over it, a button clicked.
#include "platform/dialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

// One user action on a page.
struct PageStep {
    enum Kind { Choose, Type, Paste, Click } kind;
    int id;
    int index = 0;           // Choose: the list entry
    const char* text = nullptr; // Type: keys typed over the selected text; Paste: the whole new text
};
inline PageStep Choose(int id, int index) { return {PageStep::Choose, id, index}; }
inline PageStep Type(int id, const char* text) { return {PageStep::Type, id, 0, text}; }
inline PageStep Paste(int id, const char* text) { return {PageStep::Paste, id, 0, text}; }
inline PageStep ClickOn(int id) { return {PageStep::Click, id}; }

inline void RunStep(CDialog& page, const PageStep& step)
{
    QWidget* control = page.GetDlgItem(step.id);
    ASSERT_NE(control, nullptr) << "control " << step.id;
    switch (step.kind) {
    case PageStep::Choose: {
        auto* list = qobject_cast<QComboBox*>(control);
        ASSERT_NE(list, nullptr) << "list " << step.id;
        list->setCurrentIndex(step.index);
        emit list->activated(step.index); // as the user's choice reports it
        break;
    }
    case PageStep::Type: {
        auto* edit = qobject_cast<QLineEdit*>(control);
        ASSERT_NE(edit, nullptr) << "edit " << step.id;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(step.text));
        break;
    }
    case PageStep::Paste:
        qobject_cast<QLineEdit*>(control)->setText(QString::fromUtf8(step.text));
        break;
    case PageStep::Click:
        qobject_cast<QAbstractButton*>(control)->click();
        break;
    }
}

inline void RunSteps(CDialog& page, std::initializer_list<PageStep> steps)
{
    for (const PageStep& step : steps)
        RunStep(page, step);
}

// A record's bytes, the rest zero.
inline std::vector<BYTE> Bytes(std::initializer_list<int> bytes, size_t size = 20)
{
    std::vector<BYTE> record(size, 0);
    size_t i = 0;
    for (int b : bytes)
        record[i++] = BYTE(b);
    return record;
}

template <typename Record>
std::vector<BYTE> BytesOf(const Record& record)
{
    return std::vector<BYTE>(record.begin(), record.end());
}

