/*
 * Runs dialogs in the manner of MFC on top of QDialog. DoModal and Create call OnInitDialog, which
 * by default fills the controls through UpdateData and DoDataExchange. Clicks and timers reach the
 * virtual handlers through RunButton and timerEvent, and OK, Cancel and closing meet in EndDialog.
 * Controls are found by number in a map filled by RegisterControl. A dialog ended inside its own
 * handler or a nested event loop is hidden and deleted later, which relies on the lists shared by
 * all dialogs below. Free functions at the end read and set control texts and place a window
 * beside another.
 */
#include "platform/dialog.h"

#include <QHBoxLayout>
#include "platform/dataexchange.h"
#include "platform/modalhook.h"
#include "platform/screenfit.h"
#include "platform/uifont.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QTimerEvent>

#include <algorithm>
#include <utility>

namespace {
// The dialogs whose handlers run now, innermost last.
std::vector<const QWidget*> g_handling;
// Dialogs ended while they could not be deleted.
std::vector<QPointer<CDialog>> g_pendingDeletes;
// True while a single shot is under way, so that several ended dialogs share one.
bool g_deleteScheduled = false;
// How often a dialog waiting to be deleted is looked at again.
constexpr int kPendingDeleteMs = 50;

int LoopLevel() { return QThread::currentThread()->loopLevel(); }

// Marks a dialog as busy for the length of a block. The destructor drops the last entry, so scopes
// must nest strictly as local variables; the entry also goes when a handler throws.
class HandlerScope {
public:
    explicit HandlerScope(const QWidget* dialog) { g_handling.push_back(dialog); }
    ~HandlerScope() { g_handling.pop_back(); }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;
};
} // namespace

CDialog::CDialog(int templateId, QWidget* parent)
    : QDialog(parent)
    , m_templateId(templateId)
    , m_nLoopLevel(LoopLevel())
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

CDialog::~CDialog() = default;

// The result is reset before OnInitDialog, which may itself call EndDialog. The hook is asked
// after the initialisation, so it sees filled controls, and its answer replaces the event loop.
int CDialog::DoModal()
{
    m_ended = false;
    m_endResult = IDCANCEL;
    OnInitDialog();
    if (ModalHook* hook = CurrentModalHook()) {
        if (const std::optional<int> answer = hook->Dialog(this, m_templateId))
            return *answer;
    }
    // Without this check exec() would show a dialog that ended during its initialisation and wait
    // for it to end again.
    if (m_ended)
        return m_endResult;
    return exec();
}

// A second call changes nothing, neither the parent nor the contents. The loop level is taken
// anew, as the dialog may have been constructed at another one.
BOOL CDialog::Create(QWidget* parent)
{
    if (m_created)
        return TRUE;
    // The flags are passed along because setParent with the parent alone would clear them and
    // embed the dialog as a child widget.
    if (parent)
        setParent(parent, windowFlags());
    m_created = true;
    m_nLoopLevel = LoopLevel();
    OnInitDialog();
    return TRUE;
}

void CDialog::ShowWindow(bool show) { setVisible(show); }

// The caller must not use the dialog afterwards, since it may be gone on return. Where deletion
// has to wait, hiding, disabling and stopping the timers, those of inner dialogs included, keep
// input and ticks from starting further handlers.
void CDialog::DestroyAndDelete()
{
    if (MayDeleteNow()) {
        delete this;
        return;
    }
    hide();
    setEnabled(false);
    StopTimers();
    for (CDialog* inner : findChildren<CDialog*>())
        inner->StopTimers();
    g_pendingDeletes.emplace_back(this);
    if (!g_deleteScheduled) {
        g_deleteScheduled = true;
        // The application is the context, so the call still comes if this dialog is deleted
        // earlier by its parent.
        QTimer::singleShot(kPendingDeleteMs, QCoreApplication::instance(), &CDialog::DeletePendingDialogs);
    }
}

bool CDialog::MayDeleteNow() const
{
    // A deeper level means that a nested loop runs, perhaps from one of this dialog's functions. A
    // dialog made at level 1 waits while level 2 is active.
    if (LoopLevel() > m_nLoopLevel)
        return false;
    // A running handler of this dialog, or of one embedded in it, would return into a deleted
    // object.
    return std::ranges::none_of(g_handling,
                                [this](const QWidget* handling) { return handling == this || isAncestorOf(handling); });
}

void CDialog::DeletePendingDialogs()
{
    g_deleteScheduled = false;
    // A destructor may end further dialogs: take the ready ones out first.
    std::vector<QPointer<CDialog>> ready;
    // Entries whose dialog is already gone are null and leave the list too; deleting null does
    // nothing.
    std::erase_if(g_pendingDeletes, [&ready](const QPointer<CDialog>& dialog) {
        if (dialog && !dialog->MayDeleteNow())
            return false;
        ready.push_back(dialog);
        return true;
    });
    // Deleting one dialog may delete another in the list as its child; the QPointer is then null,
    // which prevents a second delete.
    for (const QPointer<CDialog>& dialog : ready)
        delete dialog.data();
    if (!g_pendingDeletes.empty()) {
        g_deleteScheduled = true;
        QTimer::singleShot(kPendingDeleteMs, QCoreApplication::instance(), &CDialog::DeletePendingDialogs);
    }
}

void CDialog::StopTimers()
{
    for (auto& [id, timer] : m_timers)
        timer.stop();
}

// The base class is named because the virtual done() leads back here and would recurse without
// end.
void CDialog::EndDialog(int result)
{
    m_ended = true;
    m_endResult = result;
    QDialog::done(result);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    // A Failure thrown during the exchange skips the rest of it; OnOK then leaves the dialog open.
    try {
        DoDataExchange(&dx);
    } catch (const CDataExchange::Failure&) {
        return FALSE;
    }
    // Controls repaint at once, as they do while a transfer blocks the loop.
    if (!saveAndValidate && isVisible())
        repaint();
    return TRUE;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) { }

void CDialog::OnTimer(int) { }

void CDialog::OnCommand(int) { }

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// Calls to done() take this way too, so that m_ended and the result are recorded.
void CDialog::done(int result) { EndDialog(result); }

// Escape and the close button arrive here from QDialog, so an override of OnCancel sees them as
// well.
void CDialog::reject() { OnCancel(); }

void CDialog::keyPressEvent(QKeyEvent* event)
{
    // In a dialog embedded in another window, Escape is passed on to the parent instead of closing
    // only the inner part.
    if (!isWindow() && event->matches(QKeySequence::Cancel)) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CDialog::accept() { OnOK(); }

QWidget* CDialog::GetDlgItem(int id) const
{
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second.data();
}

// The widget must not be null. Registering an id again replaces the earlier entry.
void CDialog::RegisterControl(int id, QWidget* widget)
{
    widget->setObjectName(QString::number(id));
    m_controls[id] = widget;
}

QString CDialog::GetDlgItemText(int id) const
{
    const QWidget* control = GetDlgItem(id);
    return control ? ControlText(control) : QString();
}

void CDialog::SetDlgItemText(int id, const QString& text)
{
    if (QWidget* control = GetDlgItem(id))
        SetControlText(control, text);
}

void CDialog::EnableDlgItem(int id, bool enable)
{
    if (QWidget* control = GetDlgItem(id))
        control->setEnabled(enable);
}

void CDialog::ShowDlgItem(int id, bool show)
{
    if (QWidget* control = GetDlgItem(id))
        control->setVisible(show);
}

int CDialog::IsDlgButtonChecked(int id) const
{
    // A check box is also a QAbstractButton, so it is tried first; otherwise the third state, 2,
    // would be lost.
    if (const auto* box = Item<QCheckBox>(id))
        return box->checkState() == Qt::Checked ? 1 : box->checkState() == Qt::PartiallyChecked ? 2 : 0;
    if (const auto* button = Item<QAbstractButton>(id))
        return button->isChecked() ? 1 : 0;
    return 0;
}

void CDialog::CheckDlgButton(int id, int check)
{
    if (auto* box = Item<QCheckBox>(id)) {
        box->setCheckState(check == 2 ? Qt::PartiallyChecked : check ? Qt::Checked : Qt::Unchecked);
    } else if (auto* button = Item<QAbstractButton>(id)) {
        if (check) {
            button->setChecked(true); // a radio button clears its group
            return;
        }
        // An exclusive radio button can only be cleared with exclusivity off.
        const bool exclusive = button->autoExclusive();
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(exclusive);
    }
}

// Without a registered group the ids are counted up from the first until one is not a radio
// button: radio buttons 101 to 103 followed by a check box 104 give 101, 102, 103. The result is
// empty if the first is none.
std::vector<int> CDialog::RadioGroup(int firstId) const
{
    const auto it = m_radioGroups.find(firstId);
    if (it != m_radioGroups.end())
        return it->second;
    std::vector<int> ids;
    for (int id = firstId; Item<QRadioButton>(id); ++id)
        ids.push_back(id);
    return ids;
}

// The group is stored under its first id, which allows members whose ids do not follow each other.
void CDialog::SetRadioGroup(const std::vector<int>& ids)
{
    if (!ids.empty())
        m_radioGroups[ids.front()] = ids;
}

QPushButton* CDialog::AddButton(int id, const QString& text, bool isDefault)
{
    auto* button = AddControl(id, new QPushButton(text, this));
    button->setDefault(isDefault);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // whichever has the focus instead of the default one.
    button->setAutoDefault(isDefault);
    connect(button, &QPushButton::clicked, this, [this, id] { RunButton(id); });
    return button;
}

QString CDialog::StandardButtonText(const char* text)
{
    // The toolkit's own texts, in the language its translation gives.
    return QCoreApplication::translate("QPlatformTheme", text);
}

QHBoxLayout* CDialog::AddOkCancelRow(bool withCancel, const QString& okText, const QString& cancelText)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(AddButton(IDOK, okText.isEmpty() ? StandardButtonText("OK") : okText, true));
    if (withCancel)
        row->addWidget(AddButton(IDCANCEL, cancelText.isEmpty() ? StandardButtonText("Cancel") : cancelText));
    return row;
}

void CDialog::OnButton(int id, std::function<void()> handler) { m_buttonHandlers[id] = std::move(handler); }

// A handler set with OnButton comes before the built-in meaning, even for IDOK and IDCANCEL. The
// scope spans the whole run, so a dialog that ends itself here is not deleted until the handler
// has returned.
void CDialog::RunButton(int id)
{
    const HandlerScope scope(this);
    const auto it = m_buttonHandlers.find(id);
    if (it != m_buttonHandlers.end())
        it->second();
    else if (id == IDOK)
        OnOK();
    else if (id == IDCANCEL)
        OnCancel();
    else
        OnCommand(id);
}

// A click on the control comes back to RunButton through its signal, and a disabled button does
// nothing. An id without a button runs its handler directly.
void CDialog::PressButton(int id)
{
    if (auto* button = Item<QAbstractButton>(id)) {
        if (button->isEnabled())
            button->click();
        return;
    }
    RunButton(id);
}

// Starting an id that already runs restarts it with the new interval.
void CDialog::SetTimer(int id, int intervalMs) { m_timers[id].start(intervalMs, this); }

void CDialog::KillTimer(int id)
{
    const auto it = m_timers.find(id);
    if (it != m_timers.end())
        it->second.stop();
}

void CDialog::timerEvent(QTimerEvent* event)
{
    for (auto& [id, timer] : m_timers) {
        if (timer.timerId() == event->timerId()) {
            const HandlerScope scope(this);
            OnTimer(id);
            // Leaves the loop at once, as OnTimer may have added timers to the map.
            return;
        }
    }
    QDialog::timerEvent(event);
}

void CDialog::SetTemplate(const QString& fontFamily, int pointSize, int width, int height, Size size)
{
    // The font must be in place before MapDialogRect is called, because the size in pixels is
    // computed from its metrics.
    QFont templateFont = UiFont(fontFamily);
    templateFont.setPointSize(pointSize);
    setFont(templateFont);
    if (size == Size::Fixed)
        setFixedSize(MapDialogRect(0, 0, width, height).size());
    else
        resize(MapDialogRect(0, 0, width, height).size());
}

void CDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored; the dialog is then not fitted again.
    if (isWindow() && !event->spontaneous())
        FitToScreen(this);
}

bool CDialog::event(QEvent* event)
{
    // The toolkit tells of the new screen before it applies the new scale
    // to the window's size: the size the window had is still there, and
    // is taken back once the scale is applied.
    if (event->type() == QEvent::ScreenChangeInternal && isWindow() && isVisible() && !m_sizeBeforeScreenChange) {
        // Only the first of several changes is recorded, since the size may already be altered by
        // the time of a later one.
        m_sizeBeforeScreenChange = size();
        QTimer::singleShot(0, this, [this] {
            // Emptied even if the dialog is hidden by now, so that the next screen change is
            // recorded again.
            const QSize before = *std::exchange(m_sizeBeforeScreenChange, std::nullopt);
            if (isVisible())
                FitToNewScale(this, before);
        });
    }
    return QDialog::event(event);
}

QRect CDialog::MapDialogRect(int x, int y, int width, int height) const
{
    // Dialog units: a quarter of the font's average character width and an
    // eighth of its height.
    const QFontMetrics metrics(font());
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Dividing the width of 52 letters by 26 gives twice the average, and adding 1 before halving
    // rounds it. A width of 364 gives 14, then 7; 200 units then make 200 * 7 / 4 = 350 pixels.
    const int baseX = (metrics.horizontalAdvance(alphabet) / 26 + 1) / 2;
    const int baseY = metrics.height();
    return QRect(x * baseX / 4, y * baseY / 8, width * baseX / 4, height * baseY / 8);
}

// A widget of no listed kind answers with its window title. The control must not be null.
QString ControlText(const QWidget* control)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(control))
        return group->title();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(control))
        return text->toPlainText();
    if (const auto* text = qobject_cast<const QTextEdit*>(control))
        return text->toPlainText();
    return control->windowTitle();
}

// A combo box that is not editable can only select an entry with this text, and keeps its current
// one if none matches. Rich text edits take the text literally, without reading markup.
void SetControlText(QWidget* control, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(control))
        combo->isEditable() ? combo->setEditText(text) : combo->setCurrentText(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->setPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(control))
        rich->setPlainText(text);
    else
        control->setWindowTitle(text);
}

void MoveBeside(QWidget* window, const QWidget* anchor)
{
    const QRect beside = anchor->frameGeometry();
    QRect place(QPoint(beside.right() + 1, beside.top()), window->frameGeometry().size());
    const QScreen* screen = anchor->screen();
    if (!screen) {
        window->move(place.topLeft());
        return;
    }
    const QRect area = screen->availableGeometry();
    // Changes to the left side only if the window fits there. With an area of 0 to 1919, an anchor
    // from 1200 to 1799 and a width of 400, the right side would end at 2199, so the window goes
    // to 800 to 1199.
    if (place.right() > area.right() && beside.left() - place.width() >= area.left())
        place.moveRight(beside.left() - 1);
    // Right and bottom are limited before left and top, so a window larger than the area keeps its
    // top left corner, and with it the title bar, in view.
    place.moveRight(std::min(place.right(), area.right()));
    place.moveBottom(std::min(place.bottom(), area.bottom()));
    place.moveLeft(std::max(place.left(), area.left()));
    place.moveTop(std::max(place.top(), area.top()));
    window->move(place.topLeft());
}
