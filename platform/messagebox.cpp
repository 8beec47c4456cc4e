#include "platform/messagebox.h"
#include "platform/modalhook.h"
#include "platform/stopbehindmodal.h"
#include "platform/stopinput.h"
#include "platform/stringtable.h"

#include <QApplication>
#include <QMessageBox>
#include <QRegularExpression>

#include <algorithm>
#include <utility>
#include <vector>

namespace {
ModalHook* g_hook = nullptr;
QString g_caption;
// The events being said, the latest last.
std::vector<MessageNote*>& Notes()
{
    static std::vector<MessageNote*> notes;
    return notes;
}

// The sentences of a note that text does not hold already; empty when it
// says them all.
QString Unsaid(const QString& note, const QString& text)
{
    static const QRegularExpression sentenceEnd(QStringLiteral("(?<=[.!?] )|(?<=[。！？])"));
    QStringList unsaid;
    for (const QString& sentence : note.split(sentenceEnd, Qt::SkipEmptyParts)) {
        if (!text.contains(sentence.trimmed()))
            unsaid << sentence.trimmed();
    }
    return unsaid.join(u' ');
}

QMessageBox::Icon IconOf(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}
} // namespace

void SetModalHook(ModalHook* hook) { g_hook = hook; }
ModalHook* CurrentModalHook() { return g_hook; }

void SetMessageBoxCaption(const QString& caption) { g_caption = caption; }

int AfxMessageBox(const QString& text, UINT type)
{
    return MessageBoxWithCaption(text, g_caption.isEmpty() ? QCoreApplication::applicationName() : g_caption, type);
}

MessageNote::MessageNote() { Notes().push_back(this); }

MessageNote::~MessageNote() { std::erase(Notes(), this); }

void MessageNote::Add(const QString& note)
{
    if (m_shown)
        m_shown->Append(note);
    else if (!m_pending.contains(note))
        m_pending << note;
}

void MessageNote::Withdraw(const QString& note)
{
    if (!m_pending.removeOne(note) && m_shown)
        m_shown->Remove(note);
}

void MessageNote::SayRest()
{
    const QString rest = std::exchange(m_pending, {}).join(u'\n');
    if (!rest.isEmpty())
        AfxMessageBox(rest, MB_OK | MB_ICONWARNING);
}

ShownMessage::ShownMessage(const QString& text)
    : m_text(text)
{
    if (Notes().empty())
        return;
    m_note = Notes().back();
    m_covered = std::exchange(m_note->m_shown, this);
    for (const QString& note : std::exchange(m_note->m_pending, {}))
        Add(note);
}

ShownMessage::~ShownMessage()
{
    if (m_note && std::ranges::find(Notes(), m_note) != Notes().end())
        m_note->m_shown = m_covered;
}

void ShownMessage::ShownIn(QWidget* window)
{
    if (!m_note)
        return;
    m_window = window;
    StopInput::KeepStopsUncovered(window);
}

bool ShownMessage::Add(const QString& note)
{
    if (std::ranges::find(m_notes, note, &Added::note) != m_notes.end())
        return false;
    const QString said = Unsaid(note, m_text);
    if (said.isEmpty())
        return false;
    m_text += u'\n' + said;
    m_notes.push_back({note, said});
    return true;
}

void ShownMessage::Append(const QString& note)
{
    if (Add(note))
        Changed();
}

void ShownMessage::Remove(const QString& note)
{
    const auto added = std::ranges::find(m_notes, note, &Added::note);
    if (added == m_notes.end())
        return;
    m_text.remove(m_text.lastIndexOf(u'\n' + added->said), added->said.size() + 1);
    m_notes.erase(added);
    Changed();
}

void ShownMessage::Changed()
{
    if (m_changed)
        m_changed(m_text);
    // Resized, it may cover a STOP now.
    if (m_window)
        StopInput::KeepStopsUncovered(m_window);
    if (g_hook)
        g_hook->MessageChanged(m_text);
}

int MessageBoxWithCaption(const QString& message, const QString& caption, UINT type)
{
    ShownMessage shown(message);
    if (g_hook)
        return g_hook->MessageBox(shown.Text(), caption, type);

    QMessageBox box(IconOf(type), caption, shown.Text(), QMessageBox::NoButton, QApplication::activeWindow());
    shown.OnChange([&box](const QString& text) { box.setText(text); });
    shown.ShownIn(&box);
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MB_YESNO:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MB_YESNOCANCEL:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return IDCANCEL;
    }
}

bool OfferToSave(const QString& question, UINT icon, const std::function<BOOL()>& save)
{
    switch (AfxMessageBox(question, MB_YESNOCANCEL | icon)) {
    case IDYES:
        return save();
    case IDNO:
        return true;
    default:
        return false;
    }
}

int AfxMessageBox(UINT stringId, UINT type)
{
    return AfxMessageBox(LoadString(stringId), type);
}
