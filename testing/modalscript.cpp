/*
 * Stands in for the user at modal boxes and dialogs. A script makes itself the modal hook when it
 * is built; MessageBox and Dialog then record what is shown and return a queued answer or the
 * result of the function kept for the template. What has no answer goes through Unanswered, which
 * records it and passes it to the one reporter that all scripts share. Each script puts back the
 * hook it found, so nested scripts must end in the reverse order of their creation.
 */
#include "testing/modalscript.h"
#include "platform/dialog.h"
#include "platform/printpreview.h"
#include "platform/printview.h"
#include "platform/wintypes.h"

#include <QComboBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

namespace {
// Made on first use, so a reporter can be set even while other static objects are being built.
ModalScript::Reporter& CurrentReporter()
{
    static ModalScript::Reporter reporter;
    return reporter;
}
} // namespace

void ModalScript::SetReporter(Reporter reporter) { CurrentReporter() = std::move(reporter); }

void ModalScript::Report(const QString& what)
{
    if (CurrentReporter())
        CurrentReporter()(what);
}

QString ModalScript::DescribeBox(const QString& text) { return QStringLiteral("message box: ") + text; }

QString ModalScript::DescribeDialog(QWidget* dialog, int templateId)
{
    QString text = QStringLiteral("dialog %1").arg(templateId);
    if (const CDialog* dlg = AsDialog(dialog); dlg && !dlg->MessageText().isEmpty())
        text += QStringLiteral(": ") + dlg->MessageText();
    else if (dialog && !dialog->windowTitle().isEmpty())
        text += QStringLiteral(" \"%1\"").arg(dialog->windowTitle());
    return text;
}

void ModalScript::Unanswered(const QString& what)
{
    m_unexpected << what;
    Report(what);
}

ModalScript::ModalScript()
    : m_previous(CurrentModalHook())
{
    SetModalHook(this);
}

ModalScript::~ModalScript() { SetModalHook(m_previous); }

void ModalScript::AnswerMessageBox(int answer) { m_boxAnswers.push_back({answer, {}}); }

void ModalScript::AnswerMessageBox(int answer, std::function<void()> meanwhile)
{
    m_boxAnswers.push_back({answer, std::move(meanwhile)});
}

// A second answer for the same template replaces the first.
void ModalScript::AnswerDialog(int templateId, DialogAnswer answer) { m_dialogAnswers[templateId] = std::move(answer); }

void ModalScript::AnswerDialog(int templateId, int button, Fills fills, std::function<void()> meanwhile)
{
    AnswerDialog(templateId, [this, button, fills, meanwhile](QWidget* dialog) {
        if (meanwhile)
            meanwhile();
        Fill(dialog, fills);
        return Press(dialog, button);
    });
}

void ModalScript::AnswerFileDialog(int templateId, const QString& path)
{
    AnswerDialog(templateId, [path](QWidget* dialog) {
        auto* fileDialog = qobject_cast<QFileDialog*>(dialog);
        if (!fileDialog || path.isEmpty())
            return int(IDCANCEL);
        fileDialog->selectFile(path);
        return int(IDOK);
    });
}

// The count is written whenever a preview opens, so pages must stay valid as long as the script
// can answer.
void ModalScript::CountPreviewPages(int* pages)
{
    AnswerDialog(IDD_PRINTPREVIEW, [pages](QWidget* dialog) {
        QPrintPreviewWidget* preview = static_cast<CPrintPreviewDialog*>(dialog)->Pages();
        // Lays the pages out now; the count read next depends on it.
        preview->updatePreview();
        *pages = preview->pageCount();
        return int(IDCANCEL);
    });
}

CDialog* ModalScript::AsDialog(QWidget* dialog) { return qobject_cast<CDialog*>(dialog); }

void ModalScript::Fill(QWidget* dialog, const Fills& fills)
{
    CDialog* dlg = AsDialog(dialog);
    if (!dlg)
        return;
    for (const auto& [id, value] : fills) {
        // The value's type picks the action. An int selects an entry only in a combo box; for
        // another control 5 is written as the text "5".
        if (value.typeId() == QMetaType::Bool)
            dlg->CheckDlgButton(id, value.toBool() ? 1 : 0);
        else if (auto* combo = dlg->Item<QComboBox>(id); combo && value.typeId() == QMetaType::Int)
            combo->setCurrentIndex(value.toInt());
        else
            dlg->SetDlgItemText(id, value.toString());
    }
}

int ModalScript::Press(QWidget* dialog, int button)
{
    CDialog* dlg = AsDialog(dialog);
    if (!dlg)
        return button;
    dlg->PressButton(button);
    if (dlg->IsEnded())
        return dlg->EndResult();
    Unanswered(QStringLiteral("dialog %1 stayed open after button %2").arg(dlg->TemplateId()).arg(button));
    return IDCANCEL;
}

// Dialog answers and the dwell time stay; queued box answers and all records go.
void ModalScript::Clear()
{
    m_boxAnswers.clear();
    m_messages.clear();
    m_boxCaptions.clear();
    m_dialogs.clear();
    m_unexpected.clear();
}

std::optional<int> ModalScript::MessageBox(const QString& text, const QString& caption, unsigned type)
{
    // The index the text gets when it is appended below. The guard removes it on every return, so
    // boxes opened inside this one leave the stack as they found it.
    m_open.push_back(m_messages.size());
    const auto closed = qScopeGuard([this] { m_open.pop_back(); });
    m_messages << text;
    m_boxCaptions << caption;
    if (m_dwellMs > 0) {
        QEventLoop reading;
        QTimer::singleShot(m_dwellMs, &reading, &QEventLoop::quit);
        reading.exec();
    }
    if (!m_boxAnswers.empty()) {
        // Copied and taken off the queue before meanwhile runs: a box that meanwhile opens then
        // gets the next answer, not this one again.
        const BoxAnswer answer = m_boxAnswers.front();
        m_boxAnswers.pop_front();
        if (answer.meanwhile)
            answer.meanwhile();
        return answer.answer;
    }
    // The mask leaves the button set alone, so an OK box with an icon flag still counts as one.
    if ((type & MB_TYPEMASK) == MB_OK)
        return IDOK;
    Unanswered(DescribeBox(text));
    return IDCANCEL;
}

void ModalScript::MessageChanged(const QString& text)
{
    // Changes the innermost open message. The upper bound matters after Clear, which empties
    // m_messages but not m_open.
    if (!m_open.empty() && m_open.back() >= 0 && m_open.back() < m_messages.size())
        m_messages[m_open.back()] = text;
}

std::optional<int> ModalScript::Dialog(QWidget* dialog, int templateId)
{
    m_dialogs.push_back(templateId);
    const CDialog* message = AsDialog(dialog);
    if (message && message->MessageText().isEmpty())
        message = nullptr;
    // A dialog without a message pushes -1, which keeps pushes and pops paired and makes
    // MessageChanged do nothing.
    m_open.push_back(message ? m_messages.size() : -1);
    const auto closed = qScopeGuard([this] { m_open.pop_back(); });
    if (message)
        m_messages << message->MessageText();
    const auto it = m_dialogAnswers.find(templateId);
    if (it != m_dialogAnswers.end())
        return it->second(dialog);
    // A message dialog with one button is acknowledged, as an OK box is.
    if (CDialog* dlg = AsDialog(dialog); dlg && !dlg->MessageText().isEmpty()) {
        const QList<QPushButton*> buttons = dlg->findChildren<QPushButton*>();
        if (buttons.size() == 1)
            return Press(dialog, buttons.first()->objectName().toInt());
    }
    Unanswered(DescribeDialog(dialog, templateId));
    return IDCANCEL;
}
