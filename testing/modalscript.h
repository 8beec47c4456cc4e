#pragma once
// Answers the message boxes and modal dialogs a test runs into, so that no
// test waits on a modal loop, and records every text shown. A box or dialog
// that nothing answers is reported, and the test main makes each report fail
// the running test.
#include "platform/modalhook.h"

#include <QStringList>
#include <QVariant>
#include <deque>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class CDialog;

class ModalScript : public ModalHook {
public:
    using DialogAnswer = std::function<int(QWidget* dialog)>;
    // Control id and value: a bool ticks a box or radio button, an int
    // selects a combo box entry, a string becomes the control's text.
    using Fills = std::vector<std::pair<int, QVariant>>;

    ModalScript();  // installs itself
    ~ModalScript() override; // and removes itself

    // The next message box gets this answer; a box with no queued answer gets
    // IDOK when OK is its only button, else it counts as unexpected.
    void AnswerMessageBox(int answer);
    // The same, running meanwhile while the box is shown, as a user or a
    // drive does something before the answer.
    void AnswerMessageBox(int answer, std::function<void()> meanwhile);
    // Each dialog of this template gets answered by the function (which may
    // fill controls) until the script ends. A message dialog with a single
    // button needs no answer: it is acknowledged.
    void AnswerDialog(int templateId, DialogAnswer answer);
    // Each dialog of this template gets its controls filled and the button
    // pressed, as the user would (OK runs the dialog's data exchange);
    // meanwhile, when given, runs first each time, as a drive changed while
    // the dialog shows.
    void AnswerDialog(int templateId, int button, Fills fills = {}, std::function<void()> meanwhile = {});
    // Each message box stays open this long before its answer, running the
    // event loop as a box in front of a user does: timers and queued calls
    // run under the handler that showed it. 0 (the default): answered at once.
    void DwellOnMessageBoxes(int ms) { m_dwellMs = ms; }
    // File dialogs (IDD_FILEOPEN, IDD_FILESAVE) choose this path; an empty
    // path cancels.
    void AnswerFileDialog(int templateId, const QString& path);
    // Each print preview lays out its pages, counts them into *pages and
    // is closed.
    void CountPreviewPages(int* pages);

    // Helpers for answer functions.
    static CDialog* AsDialog(QWidget* dialog);
    static void Fill(QWidget* dialog, const Fills& fills);
    // Presses the button and returns the code the dialog ended with; a
    // dialog that stays open (its data exchange failed) counts as
    // unexpected and gives IDCANCEL.
    int Press(QWidget* dialog, int button);

    const QStringList& Messages() const { return m_messages; }
    QString LastMessage() const { return m_messages.isEmpty() ? QString() : m_messages.last(); }
    // The captions of the message boxes shown, in order.
    const QStringList& BoxCaptions() const { return m_boxCaptions; }
    // Template ids of the dialogs answered, in order.
    const std::vector<int>& Dialogs() const { return m_dialogs; }
    // Boxes and dialogs nobody answered; each was reported as well.
    const QStringList& Unexpected() const { return m_unexpected; }
    void Clear();

    // Where reports of unanswered boxes and dialogs go (the test main fails
    // the running test); without a reporter they are only recorded.
    using Reporter = std::function<void(const QString& what)>;
    static void SetReporter(Reporter reporter);
    static void Report(const QString& what);
    // How a box or dialog is named in a report: "message box: <text>",
    // "dialog <template id>: <text>".
    static QString DescribeBox(const QString& text);
    static QString DescribeDialog(QWidget* dialog, int templateId);

    std::optional<int> MessageBox(const QString& text, const QString& caption, unsigned type) override;
    std::optional<int> Dialog(QWidget* dialog, int templateId) override;
    void MessageChanged(const QString& text) override;

private:
    void Unanswered(const QString& what);

    ModalHook* m_previous;
    struct BoxAnswer {
        int answer;
        std::function<void()> meanwhile;
    };
    std::deque<BoxAnswer> m_boxAnswers;
    std::map<int, DialogAnswer> m_dialogAnswers;
    QStringList m_messages;
    QStringList m_boxCaptions;
    std::vector<int> m_dialogs;
    QStringList m_unexpected;
    // Where the messages being answered stand in m_messages, the latest last.
    std::vector<qsizetype> m_open;
    int m_dwellMs = 0;
};
