#pragma once
// Answers the message boxes and modal dialogs a test runs into, so that no
// test waits on a modal loop, and records every text shown.
#include "platform/modalhook.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <map>

class ModalScript : public ModalHook {
public:
    using DialogAnswer = std::function<int(QWidget* dialog)>;

    ModalScript();  // installs itself
    ~ModalScript() override; // and removes itself

    // The next message box gets this answer; a box with no queued answer gets
    // IDOK when OK is its only button, else it counts as unexpected.
    void AnswerMessageBox(int answer);
    // Each dialog of this template gets answered by the function (which may
    // fill controls) until the script ends.
    void AnswerDialog(int templateId, DialogAnswer answer);

    const QStringList& Messages() const { return m_messages; }
    QString LastMessage() const { return m_messages.isEmpty() ? QString() : m_messages.last(); }
    // Boxes and dialogs nobody answered; a test expects this to stay empty.
    const QStringList& Unexpected() const { return m_unexpected; }
    void Clear();

    int MessageBox(const QString& text, const QString& caption, unsigned type) override;
    std::optional<int> Dialog(QWidget* dialog, int templateId) override;

private:
    ModalHook* m_previous;
    std::deque<int> m_boxAnswers;
    std::map<int, DialogAnswer> m_dialogAnswers;
    QStringList m_messages;
    QStringList m_unexpected;
};
