/*
 * Runs the tabbed dialog that chooses a line's coil and edits the block behind it. OnInitDialog
 * takes the document's block tables into m_Blocks and shows the page for m_nKind; later tab
 * changes go through OnSelchangeTab. Both use ShowPage to create or reveal a page and LoadPage to
 * give it a table and a number. OnOK checks the page, looks for conflicts and only then stores the
 * page's table in the document. LoadPage and CurrentPage pick by m_nKind, so it must be current
 * before either is called.
 */
#include "ladder/editcontactcoildlg.h"
#include "ladder/analogcomparepage.h"
#include "ladder/arithpage.h"
#include "ladder/coilpages.h"
#include "ladder/counterpage.h"
#include "ladder/drivefunctionpage.h"
#include "ladder/ladderviewcontext.h"
#include "ladder/timerpage.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"
#include "platform/tabctrl.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

struct Tab {
    const char* text;
    int kind;
};
constexpr Tab kTabs[] = {{"Q", COIL_Q},  {"M", COIL_M},   {"T", COIL_T},   {"C", COIL_C},     {"G", COIL_G},
                         {"F", COIL_F}, {"AS", COIL_AS}, {"MD", COIL_MD}, {"' '", COIL_BLANK}};
// Also the number of tabs that have a page. PageIndex searches only below it and its result
// indexes the eight entries of m_pages, so the blank tab has to stay last.
constexpr int kBlankTab = 8;
// Where a page lies inside the tab control: below the tabs, 4 pixels in.
constexpr int kPageTop = 30;
constexpr int kPageMargin = 4;

// Where m_Blocks keeps a kind's table; -1 for kinds without one.
int TableSlot(int kind)
{
    switch (kind) {
    case COIL_T: return 0;
    case COIL_C: return 1;
    case COIL_G: return 2;
    case COIL_AS: return 3;
    case COIL_MD: return 4;
    case COIL_F: return 5;
    default: return -1;
    }
}

// The inverse of TableSlot: each position must hold the kind TableSlot maps to it, or a page would
// be given another kind's table.
constexpr int kTableKinds[6] = {COIL_T, COIL_C, COIL_G, COIL_AS, COIL_MD, COIL_F};

// Covers each kind PageIndex can find. ShowPage uses the result without a null test, so a kind
// added to kTabs needs a case here.
std::unique_ptr<CElementPage> MakePage(int kind, LadderViewContext* view)
{
    switch (kind) {
    case COIL_Q: return std::make_unique<CQCoilPage>(view);
    case COIL_M: return std::make_unique<CMCoilPage>(view);
    case COIL_T: return std::make_unique<CTimerPage>(view);
    case COIL_C: return std::make_unique<CCounterPage>(view);
    case COIL_G: return std::make_unique<CAnalogComparePage>(view);
    case COIL_F: return std::make_unique<CDriveFunctionPage>(view);
    case COIL_AS: return std::make_unique<CAddSubPage>(view);
    case COIL_MD: return std::make_unique<CMulDivPage>(view);
    default: return nullptr;
    }
}

// Entries of the page's number list.
int NumberCount(int kind)
{
    switch (kind) {
    case COIL_Q: return 2;
    case COIL_M: return 15;
    case COIL_AS: case COIL_MD: return 4;
    default: return 8;
    }
}

} // namespace

CEditContactCoilDlg::CEditContactCoilDlg(LadderViewContext* view, QWidget* parent)
    : CDialog(IDD, parent)
    , m_pView(view)
    , m_pDoc(view->GetDocument())
{
    setWindowTitle(QStringLiteral("Edit Contact/Coil"));
    m_tab = AddControl(IDC_TAB, new CTabCtrl(this));
    m_tab->setFixedSize(360, 200);
    connect(m_tab, &CTabCtrl::SelChange, this, [this] { OnSelchangeTab(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tab);
    layout->addLayout(AddOkCancelRow());
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Defined here because the header only declares CElementPage, and the unique_ptr members need the
// complete type to delete a page.
CEditContactCoilDlg::~CEditContactCoilDlg() = default;

int CEditContactCoilDlg::KindFromLetters(BYTE kind, BYTE letter) { return CoilKindOf(kind, letter); }

int CEditContactCoilDlg::PageIndex(int kind) const
{
    for (int tab = 0; tab < kBlankTab; ++tab)
        if (kTabs[tab].kind == kind)
            return tab;
    return -1;
}

CElementPage* CEditContactCoilDlg::Page(int kind) const
{
    const int index = PageIndex(kind);
    return index < 0 ? nullptr : m_pages[size_t(index)].get();
}

BOOL CEditContactCoilDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const Tab& tab : kTabs)
        m_nTabCount = m_tab->InsertItem(m_nTabCount, QString::fromLatin1(tab.text)) + 1;
    // A negative type is raised to 0, the normal coil.
    m_nOutputType = std::max(CCoilPage::OutputTypeOf(m_nOutputKind), 0);
    for (int slot = 0; slot < 6; ++slot)
        m_Blocks[size_t(slot)] = BlockArea::Of(*m_pDoc, kTableKinds[slot]);
    if (CElementPage* page = ShowPage(m_nKind)) {
        // A number outside the kind's list (a damaged slot) shows the first.
        const int index = m_nNumber >= 1 && m_nNumber <= NumberCount(m_nKind) ? m_nNumber - 1 : 0;
        // The output type has to be in the page before LoadPage shows it.
        if (auto* timer = dynamic_cast<CTimerPage*>(page))
            timer->m_nOutputType = m_nOutputType;
        else if (auto* coil = dynamic_cast<CCoilPage*>(page))
            coil->m_nOutputType = m_nOutputType;
        LoadPage(page, index);
    }
    FocusPageNumber();
    // FALSE tells the dialog framework that the focus has already been set.
    return FALSE;
}

CElementPage* CEditContactCoilDlg::ShowPage(int kind)
{
    for (const auto& page : m_pages)
        if (page)
            page->hide();
    const int index = PageIndex(kind);
    m_tab->SetCurSel(index < 0 ? kBlankTab : index);
    if (index < 0)
        return nullptr;
    auto& page = m_pages[size_t(index)];
    if (!page) {
        page = MakePage(kind, m_pView);
        // The tab control becomes the Qt parent, yet m_pages owns the page. The members are
        // destroyed before the base class deletes child widgets, and a deleted page removes itself
        // from its parent, so it is not deleted twice.
        page->setParent(m_tab, Qt::Widget); // a child window of the tab control
        page->Create(m_tab);
        // The dialog grows to hold its largest page.
        const QSize need = page->sizeHint() + QSize(2 * kPageMargin, kPageTop + kPageMargin);
        m_tab->setFixedSize(m_tab->size().expandedTo(need));
    }
    // The tab control may just have grown, which changes the area of pages made earlier too, so
    // each created page is placed again.
    const QRect area = m_tab->GetClientRect().adjusted(kPageMargin, kPageTop, -kPageMargin, -kPageMargin);
    for (const auto& created : m_pages)
        if (created)
            created->setGeometry(area);
    page->show();
    return page.get();
}

void CEditContactCoilDlg::LoadPage(CElementPage* page, int index)
{
    const int slot = TableSlot(m_nKind);
    // The table goes in before the number, because showing a number reads its record from the
    // table.
    if (slot >= 0)
        page->SetTable(m_Blocks[size_t(slot)]);
    page->ShowNumber(index);
}

void CEditContactCoilDlg::FocusPageNumber()
{
    if (CElementPage* page = CurrentPage())
        page->FocusNumber();
}

void CEditContactCoilDlg::OnSelchangeTab()
{
    const int tab = m_tab->GetCurSel();
    if (tab < 0 || tab >= m_nTabCount)
        return;
    // The blank tab has no page, but its kind is recorded before the early return so that OnOK
    // acts on it.
    m_nKind = kTabs[tab].kind;
    CElementPage* page = ShowPage(m_nKind);
    if (!page)
        return;
    // Q and M start as a normal coil; the timer keeps what it had.
    if (auto* coil = dynamic_cast<CCoilPage*>(page))
        coil->m_nOutputType = 0;
    LoadPage(page, 0);
    page->FocusNumber();
}

bool CEditContactCoilDlg::ReportConflict()
{
    // Two hex digits, the form bytes 14 and 15 of a line are compared in: 8 gives 08.
    const QByteArray number = QByteArray::number(m_nNumber, 16).toUpper().rightJustified(2, '0');
    const LadderEditTexts& texts = m_pView->Settings().editTexts;
    const auto report = [&texts](const QString& text) {
        MessageBoxWithCaption(text, LoadString(texts.errorCaption), MB_OK | MB_ICONINFORMATION);
        return true;
    };
    // The loop below does not skip the edited line, which would match itself if kind and number
    // were as opened.
    const bool changed = m_nKind != m_nOrigKind || m_nNumber != m_nOrigNumber;
    if (changed && m_nKind != COIL_Q && m_nKind != COIL_M && m_nKind != COIL_BLANK) {
        for (const LadderLine& line : m_pDoc->m_Program) {
            if (KindFromLetters(line[12], line[13]) != m_nKind || line[14] != BYTE(number[0]) || line[15] != BYTE(number[1]))
                continue;
            if (m_nKind == COIL_AS || m_nKind == COIL_MD)
                return report(FormatString(texts.doubleCoil, line[12], line[13], number.constData()));
            return report(FormatString(texts.reused, (char(line[13]) + number).constData()));
        }
    }
    if (m_nKind != COIL_T)
        return false;
    // A pulse timer takes its number and the next one.
    const bool pulse = static_cast<CTimerPage*>(CurrentPage())->m_nOutputType == 3;
    const int n = m_nNumber;
    // Runs even when the number is unchanged, since turning T03 into a pulse timer newly claims
    // T04. The edited line itself is skipped.
    for (int l = 0; l < kProgramLines; ++l) {
        const LadderLine& line = m_pDoc->m_Program[size_t(l)];
        if (l == m_nLine || line[13] != 'T')
            continue;
        const int other = SlotNumber(line[14], line[15]);
        // Zero means no conflict, as timer numbers start at 1. If the chosen timer is a pulse at
        // 3, another T04 gives 4; if another line has a pulse timer at 2, its second number is 3
        // and the result is 3.
        int taken = 0;
        if (other == n)
            taken = n;
        else if (pulse && other == n + 1)
            taken = n + 1;
        else if (line[12] == kCoilPulse && other == n - 1)
            taken = n;
        if (taken)
            return report(FormatString(texts.reused, QString::asprintf("T%.2X", taken).toLatin1().constData()));
    }
    return false;
}

void CEditContactCoilDlg::OnOK()
{
    // Opened on a coil of no kind and left so: nothing to write.
    if (m_nKind == COIL_NONE) {
        EndDialog(IDCANCEL);
        return;
    }
    CElementPage* page = CurrentPage();
    // A value still being typed is no value: the page shows its range.
    if (page && !m_pView->IsRunning() && (!page->CheckTypedFields() || !page->CheckRecord()))
        return;
    // The page counts from 0, the coil from 1. ReportConflict compares m_nNumber, so it is set
    // first.
    if (page)
        m_nNumber = page->m_nIndex + 1;
    // A refusal keeps the dialog open; the output kind and the block table are written only after
    // this point.
    if (ReportConflict()) {
        FocusPageNumber();
        return;
    }
    // Q and M translate their output type, a timer is either pulse or normal, and the other pages
    // are normal. Without a page, as for blank, m_nOutputKind keeps its value.
    if (auto* coil = dynamic_cast<CCoilPage*>(page)) {
        m_nOutputKind = CCoilPage::OutputKindOf(coil->m_nOutputType);
    } else if (auto* timer = dynamic_cast<CTimerPage*>(page)) {
        m_nOutputKind = timer->m_nOutputType == 3 ? kCoilPulse : kCoilNormal;
    } else if (page) {
        m_nOutputKind = kCoilNormal;
    }
    // While the view simulates or monitors the pages only show.
    if (page && TableSlot(m_nKind) >= 0 && !m_pView->IsRunning())
        page->m_WorkTable.StoreInto(*m_pDoc, m_nKind);
    EndDialog(IDOK);
}
