#include "platform/messagebox.h"
#include "platform/modalhook.h"
#include "platform/stringtable.h"

#include <QApplication>
#include <QMessageBox>

#include <optional>
#include <utility>

namespace {
ModalHook* g_hook = nullptr;
QString g_caption;
std::optional<QString> g_note;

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

MessageNote::MessageNote(const QString& note) { g_note = note; }

MessageNote::~MessageNote() { g_note.reset(); }

QString WithMessageNote(const QString& text)
{
    const std::optional<QString> note = std::exchange(g_note, std::nullopt);
    return note ? text + u'\n' + *note : text;
}

int MessageBoxWithCaption(const QString& message, const QString& caption, UINT type)
{
    const QString text = WithMessageNote(message);
    if (g_hook)
        return g_hook->MessageBox(text, caption, type);

    QMessageBox box(IconOf(type), caption, text, QMessageBox::NoButton, QApplication::activeWindow());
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
