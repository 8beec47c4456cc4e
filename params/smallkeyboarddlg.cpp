/*
 * Builds a floating keypad whose buttons edit a line edit chosen elsewhere, without taking the
 * keyboard focus from it. The constructor lays the buttons out from one key table, each click goes
 * to OnKey, and OnKey rewrites the target's text and puts the caret back through m_dwSel. Closing
 * hides the dialog and clears the slot's pointer to it.
 */
#include "params/smallkeyboarddlg.h"
#include "platform/stringtable.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {
struct Key {
    int id;
    const char* text;
    int x, y, width; // dialog units
};
// OnKey finds a key by id - kFirstKey, so the ids must stay consecutive and in this order: 1056 -
// 1046 = 10 picks the point.
constexpr Key kKeys[] = {
    {1046, "7", 1, 0, 19},  {1047, "8", 20, 0, 19},  {1048, "9", 39, 0, 19},
    {1049, "4", 1, 16, 19}, {1050, "5", 20, 16, 19}, {1051, "6", 39, 16, 19},
    {1052, "1", 1, 32, 19}, {1053, "2", 20, 32, 19}, {1054, "3", 39, 32, 19},
    {1055, "0", 1, 48, 38}, {1056, ".", 39, 48, 19},
};

DWORD MakeSel(int start, int end) { return DWORD(start & 0xFFFF) | (DWORD(end & 0xFFFF) << 16); }
} // namespace

CSmallKeyboardDlg::CSmallKeyboardDlg(SmallKeyboardSlot* slot, QWidget* parent)
    : CDialog(IDD, parent)
    , m_slot(slot)
{
    setWindowTitle(ToolText(IDS_CAPTION, "Small Keyboard'"));
    setWindowFlag(Qt::Tool);
    setModal(false);
    SetTemplate(QStringLiteral("Tahoma"), 10, 59, 65);
    for (const Key& key : kKeys) {
        QPushButton* button = AddButton(key.id, QString::fromLatin1(key.text));
        button->setGeometry(MapDialogRect(key.x, key.y, key.width, 16));
        button->setFocusPolicy(Qt::NoFocus); // the target keeps the focus
        OnButton(key.id, [this, id = key.id] { OnKey(id); });
    }
}

BOOL CSmallKeyboardDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A target assigned before this runs is dropped, so m_pTarget has to be set after
    // initialisation.
    m_pTarget = nullptr;
    return TRUE;
}

void CSmallKeyboardDlg::OnKey(int id)
{
    auto* edit = qobject_cast<QLineEdit*>(m_pTarget.data());
    if (!edit || id < kFirstKey || id > kLastKey)
        return;
    const QChar character = QLatin1Char(kKeys[id - kFirstKey].text[0]);
    // The edit happens on a copy. With "12.5" and "2." selected, start is 1 and end is 3; key 7
    // makes "175" with the caret at 2, or at 1 if the filter refuses it.
    QString text = edit->text();
    int start = edit->cursorPosition();
    int end = start;
    if (edit->hasSelectedText()) {
        start = edit->selectionStart();
        end = start + int(edit->selectedText().size());
    }
    m_dwSel = MakeSel(start, end);
    if (end > start)
        text.remove(start, end - start);
    m_dwSel = MakeSel(start, start);
    text.insert(start, character);
    edit->setText(text); // the edit's change filter runs and may put its old text back
    const bool kept = edit->text() == text;
    edit->setFocus();
    if (kept)
        m_dwSel = MakeSel(start + 1, start + 1);
    const int caret = int(m_dwSel & 0xFFFF);
    edit->setCursorPosition(std::min(caret, int(edit->text().size())));
}

void CSmallKeyboardDlg::OnClose()
{
    // The slot may already name another keyboard, and that entry must survive this close.
    if (m_slot && m_slot->m_pKeyboard == this)
        m_slot->m_pKeyboard = nullptr;
    hide();
}

void CSmallKeyboardDlg::closeEvent(QCloseEvent* event)
{
    OnClose();
    event->ignore(); // hidden, not destroyed: the editor that owns it destroys it
}
