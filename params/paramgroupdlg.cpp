#include "params/paramgroupdlg.h"
#include "common/broadcastreadback.h"
#include "common/judgeddrives.h"
#include "params/parampage.h"
#include "params/smallkeyboarddlg.h"
#include "platform/messagebox.h"
#include "platform/screenfit.h"
#include "platform/stringtable.h"
#include "platform/tabctrl.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

CParamGroupDlg::CParamGroupDlg(FamilyPolicy& policy, QWidget* parent)
    : CDialog(IDD, parent)
    , m_policy(policy)
{
    // The page scrolls where the screen has too little room for it; the
    // buttons below it stay in view.
    SetTemplate(QStringLiteral("Tahoma"), 10, 435, 252, Size::Resizable);
    m_tab = AddControl(IDC_TAB, new CTabCtrl);
    connect(m_tab, &CTabCtrl::SelChange, this, [this] { OnSelchangeTab(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new CScrollPane(m_tab, this), 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AddButton(IDC_TRANSMIT_GROUP, QStringLiteral("Transmit Group")));
    buttons->addWidget(AddButton(IDC_SMALL_KEYBOARD, QStringLiteral("Small Keyboard")));
    buttons->addStretch();
    buttons->addWidget(AddButton(IDOK, StandardButtonText("OK"), true));
    buttons->addWidget(AddButton(IDCANCEL, StandardButtonText("Cancel")));
    layout->addLayout(buttons);
    OnButton(IDC_TRANSMIT_GROUP, [this] { OnTransmitGroup(); });
    OnButton(IDC_SMALL_KEYBOARD, [this] { OnSmallKeyboard(); });
}

CParamGroupDlg::~CParamGroupDlg() = default;

CParamPage* CParamGroupDlg::Page(int tab) const
{
    return tab >= 0 && tab < int(m_pages.size()) ? m_pages[size_t(tab)] : nullptr;
}

BOOL CParamGroupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    setWindowTitle(LoadString(CaptionId()));
    // Decided once: a link made or lost while the editor is open changes nothing.
    EnableDlgItem(IDC_TRANSMIT_GROUP, m_policy.IsLinked());
    SetupGroup();
    UpdateData(FALSE);
    return TRUE;
}

void CParamGroupDlg::SetupGroup()
{
    if (!ValidGroup() || !m_pages.empty())
        return;
    const GroupDef group = Group(m_nGroup);
    const QString name = m_policy.GroupName(m_nGroup);
    for (size_t k = 0; k < group.tabs.size(); ++k) {
        const QString literal = QString::fromUtf8(group.tabs[k].text);
        m_tab->InsertItem(int(k), k == 0 ? name + literal : literal);
    }
    for (size_t k = 0; k < group.tabs.size(); ++k) {
        CParamPage* page = CreatePage(m_nGroup, int(k));
        page->setParent(m_tab, Qt::Widget); // a child window of the tab control
        page->Create(m_tab);
        page->hide(); // created invisible: only a selected tab shows its page
        connect(page, &CParamPage::DriveWritten, this, &CParamGroupDlg::SetRangeTexts);
        m_pages.push_back(page);
    }
    // The pages lie in the tab control below its tab row; the editor is as
    // large as its largest page needs (no smaller than its template).
    m_tab->SetPageMargins(QMargins(4, 30, 4, 4));
    layout()->activate();
    resize(size().expandedTo(sizeHint()));
    for (size_t k = 0; k < group.tabs.size(); ++k) {
        if (m_nEntry < group.tabs[k].firstEntry || m_nEntry > group.tabs[k].lastEntry)
            continue;
        m_pages[k]->m_nSelEntry = m_nEntry;
        ShowPage(int(k));
        break;
    }
}

void CParamGroupDlg::ShowPage(int tab)
{
    m_tab->SetCurSel(tab);
    for (size_t k = 0; k < m_pages.size(); ++k)
        m_pages[k]->setVisible(int(k) == tab);
}

void CParamGroupDlg::SetRangeTexts()
{
    for (CParamPage* page : m_pages)
        page->SetRangeTexts();
}

void CParamGroupDlg::OnSelchangeTab()
{
    CParamPage* page = Page(m_tab->GetCurSel());
    if (!page)
        return;
    ShowPage(m_tab->GetCurSel());
    page->setFocus();
}

bool CParamGroupDlg::CheckPages(bool forTransmit)
{
    const GroupDef group = Group(m_nGroup);
    const auto exchanged = [&](size_t k) { return !forTransmit || group.tabs[k].transmitExchanged; };
    for (size_t k = 0; k < m_pages.size(); ++k) {
        if (exchanged(k) && !m_pages[k]->UpdateData(TRUE)) {
            ShowPage(int(k));
            return false;
        }
    }
    // The range checks only once every page exchanged; every page has them,
    // for typing holds no value within its range.
    for (size_t k = 0; k < m_pages.size(); ++k) {
        if (exchanged(k) && !m_pages[k]->ValidatePage()) {
            ShowPage(int(k));
            return false;
        }
    }
    // Then what the project can keep: a value another part of it holds too.
    for (size_t k = 0; k < m_pages.size(); ++k) {
        if (exchanged(k) && !m_pages[k]->CheckHeld()) {
            ShowPage(int(k));
            return false;
        }
    }
    return true;
}

BOOL CParamGroupDlg::ValidateGroup()
{
    if (!CheckPages(false))
        return FALSE;
    for (CParamPage* page : m_pages)
        page->OnOK();
    RefreshGroupRows(m_nGroup);
    CloseKeyboard();
    return TRUE;
}

void CParamGroupDlg::OnOK()
{
    if (ValidGroup() && !ValidateGroup())
        return;
    EndDialog(IDOK);
}

void CParamGroupDlg::OnCancel()
{
    CloseKeyboard();
    CDialog::OnCancel();
}

void CParamGroupDlg::CloseKeyboard()
{
    // Nothing of this editor outlives it: the keyboard goes, and the edit
    // last clicked, a page of this editor, is no target for the next one.
    SmallKeyboardSlot& slot = m_policy.Keyboard();
    if (CSmallKeyboardDlg* keyboard = slot.m_pKeyboard) {
        slot.m_pKeyboard = nullptr;
        delete keyboard;
    }
    slot.m_pKeyTarget = nullptr;
    slot.m_dwKeySel = 0;
}

void CParamGroupDlg::closeEvent(QCloseEvent* event)
{
    event->ignore();
    OnCancel(); // the close box ends the editor as Cancel does
}

void CParamGroupDlg::OnTransmitGroup()
{
    if (!ValidGroup() || !Group(m_nGroup).hasWriter)
        return;
    TransmitGroup();
    SetRangeTexts(); // the group may have moved the pages' drive settings, done or not
}

void CParamGroupDlg::TransmitGroup()
{
    if (!CheckPages(true))
        return;
    std::vector<int> stations;
    if (!m_policy.ChooseStations(this, &stations) || stations.empty())
        return;
    const std::vector<QString> values = TransmitValues();
    std::vector<StationJob> writes;
    JudgedDrives judged;
    {
        const JudgingScope noting(m_policy.Port(), &judged);
        if (!JudgeTransmit(stations, values, &writes))
            return;
    }
    // A notice and a broadcast's confirmation (a broadcast also reaches
    // drives nobody judged) are the last dialogs: the frames follow a read
    // made after them, and a drive changed meanwhile is judged and asked
    // about again.
    const bool noticed = ShowNotices();
    if ((noticed || m_policy.AsksForBroadcast(stations))
        && !m_policy.JudgeAfterLastDialog(
            std::move(judged), [&](int) { return m_policy.ConfirmBroadcast(stations); },
            [&] { return JudgeTransmit(stations, values, &writes); }))
        return;
    // One message at the end: success only when every station got every
    // parameter; a failure names the stations written whole before it, and
    // what a rule held back from them is named either way, as is what the
    // drives written now hold that the group did not send.
    std::vector<int> written;
    QStringList heldBack;
    std::vector<StationNote> notes;
    std::optional<std::vector<BroadcastMiss>> misses; // what a broadcast's read-back found
    const auto show = [&notes, &misses](const QString& message) {
        QStringList lines {message};
        for (const auto& note : notes)
            lines << note(misses ? &*misses : nullptr);
        lines.removeAll(QString());
        if (!lines.isEmpty())
            AfxMessageBox(lines.join(u'\n'), MB_OK);
    };
    std::optional<BroadcastRecord> record; // a broadcast is read back from every linked drive
    if (std::find(stations.begin(), stations.end(), 0) != stations.end())
        record.emplace(m_policy.Port());
    for (size_t k = 0; k < writes.size(); ++k) {
        const StationOutcome outcome = writes[k]();
        if (!outcome.failure.isEmpty()) {
            show(m_policy.StoppedWrite(outcome.failure, written, stations.size(), heldBack));
            return;
        }
        if (!outcome.heldBack.isEmpty())
            heldBack << outcome.heldBack;
        if (outcome.note)
            notes.push_back(outcome.note);
        written.push_back(stations[k]);
    }
    if (record)
        misses = m_policy.ReadBack(*record);
    if (const QString notHeld = misses ? m_policy.BroadcastNotHeld(*misses, heldBack) : QString(); !notHeld.isEmpty()) {
        show(notHeld);
        return;
    }
    show(m_policy.FinishedWrite(heldBack));
}

bool CParamGroupDlg::JudgeTransmit(std::span<const int> stations, std::span<const QString> values,
                                   std::vector<StationJob>* writes)
{
    writes->clear();
    if (!CheckStations(stations))
        return false;
    for (const int station : stations) {
        std::optional<StationJob> write = PrepareWrite(m_nGroup, values, station);
        if (!write)
            return false;
        writes->push_back(std::move(*write));
    }
    return true;
}

bool CParamGroupDlg::CheckStations(std::span<const int> stations)
{
    // Every parameter of the group goes out: every station must stand first.
    return m_policy.CheckLocks(stations) && m_policy.RequireStopped(stations);
}

std::vector<QString> CParamGroupDlg::TransmitValues() const
{
    // Position k is entry k of the group: the row that shows it, or the
    // document's text where no page row does.
    std::vector<QString> values;
    for (int entry = 0; entry < m_policy.EntryCount(m_nGroup); ++entry)
        values.push_back(m_policy.EntryValue(m_nGroup, entry));
    for (const CParamPage* page : m_pages)
        for (int row = 0; row < page->RowCount(); ++row)
            if (const int entry = page->EntryBase() + row; entry < int(values.size()))
                values[size_t(entry)] = page->TransmitText(row);
    return values;
}

void CParamGroupDlg::OnSmallKeyboard()
{
    SmallKeyboardSlot& slot = m_policy.Keyboard();
    if (slot.m_pKeyboard)
        return;
    auto* keyboard = new CSmallKeyboardDlg(&slot, this); // owned by the editor's window
    slot.m_pKeyboard = keyboard;
    keyboard->Create(this);
    keyboard->show();
    if (slot.m_pKeyTarget) {
        slot.m_pKeyTarget->setFocus();
        keyboard->m_pTarget = slot.m_pKeyTarget;
        keyboard->m_dwSel = slot.m_dwKeySel;
    }
}
