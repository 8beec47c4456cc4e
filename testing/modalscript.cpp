#include "testing/modalscript.h"
#include "platform/wintypes.h"

ModalScript::ModalScript()
    : m_previous(CurrentModalHook())
{
    SetModalHook(this);
}

ModalScript::~ModalScript() { SetModalHook(m_previous); }

void ModalScript::AnswerMessageBox(int answer) { m_boxAnswers.push_back(answer); }

void ModalScript::AnswerDialog(int templateId, DialogAnswer answer) { m_dialogAnswers[templateId] = std::move(answer); }

void ModalScript::Clear()
{
    m_boxAnswers.clear();
    m_messages.clear();
    m_unexpected.clear();
}

int ModalScript::MessageBox(const QString& text, const QString&, unsigned type)
{
    m_messages << text;
    if (!m_boxAnswers.empty()) {
        const int answer = m_boxAnswers.front();
        m_boxAnswers.pop_front();
        return answer;
    }
    if ((type & MB_TYPEMASK) == MB_OK)
        return IDOK;
    m_unexpected << QStringLiteral("message box: ") + text;
    return IDCANCEL;
}

std::optional<int> ModalScript::Dialog(QWidget* dialog, int templateId)
{
    const auto it = m_dialogAnswers.find(templateId);
    if (it != m_dialogAnswers.end())
        return it->second(dialog);
    m_unexpected << QStringLiteral("dialog %1").arg(templateId);
    return IDCANCEL;
}
