#pragma once
// The Edit Contact/Coil dialog opened by the ladder view on a coil, its page
// driven as a user drives it: a list entry chosen, text typed into an edit,
// a button clicked.
#include "ladder/editcontactcoildlg.h"
#include "ladder/elementpage.h"
#include "support/ladderviewfixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include <functional>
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

class CoilDialogFixture : public LadderViewFixture {
protected:
    void SetUp() override
    {
        LadderViewFixture::SetUp();
        Program().InitFunctionBlockDefaults();
    }

    // Opens the coil dialog on the coil of a line, with a coil tool (its
    // kind, number 1) or on what the slot holds (tool 0); `answer` acts on
    // the open dialog and returns the button that ends it (IDOK, IDCANCEL).
    void EditCoil(int line, int tool, const std::function<int(CEditContactCoilDlg&)>& answer)
    {
        view->OnSelectTool(tool);
        if (tool == TOOL_SELECT)
            view->m_bSelectMode = 1;
        view->SetCursor(6, line);
        script.AnswerDialog(CEditContactCoilDlg::IDD, [this, answer](QWidget* widget) {
            auto* dialog = static_cast<CEditContactCoilDlg*>(widget);
            const int button = answer(*dialog);
            if (dialog->IsEnded()) // ended by the page's keys
                return dialog->EndResult();
            return button == IDOK ? script.Press(widget, IDOK) : button;
        });
        view->EditCoil(line * 16 + kCoilSlot);
    }
    // Runs the steps on the page the dialog shows, then OK.
    void EditCoil(int line, int tool, std::initializer_list<PageStep> steps)
    {
        std::vector<PageStep> copy(steps);
        EditCoil(line, tool, [&copy](CEditContactCoilDlg& dialog) {
            for (const PageStep& step : copy)
                RunStep(*dialog.CurrentPage(), step);
            return int(IDOK);
        });
    }
};
