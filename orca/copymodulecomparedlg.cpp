/*
 * Fills a four-column list that sets each project value beside the one read from the copy module.
 * OnInitDialog rebuilds the columns and calls FillList, which makes the rows and then has
 * FormatValues fill the last column. Both walks number the rows by the same rule, passing over
 * groups without HasRows and counting every entry, so a change to one has to be made in the other.
 * The document is only read, through a pointer that must stay valid as long as the window.
 */
#include "orca/copymodulecomparedlg.h"
#include "monitor/copymodulelink.h"
#include "orca/copyimage.h"
#include "orca/orcadoc.h"
#include "orca/strings.h"
#include "platform/dataexchange.h"
#include "platform/listctrl.h"
#include "platform/stringtable.h"

#include <QPushButton>

namespace orca {

namespace {
constexpr int kCodeWidth = 50;
// The sum of the other three widths, 50 + 70 + 85; a change to one of them has to be carried over
// here.
constexpr int kOtherColumnsWidth = 205; // the description takes the rest
constexpr int kEditValueWidth = 70;
constexpr int kReadValueWidth = 85;
constexpr int kCodeLength = 5;        // "GG-NN"
constexpr int kDescriptionStart = 6; // after the code and a blank

// Groups the copy module does not hold have no rows; those after 22 have
// rows without a read value.
bool HasRows(int group) { return group > kCopyImageGroups - 1 || CopyModuleSlots(group) != 0; }
} // namespace

CCopyModuleCompareDlg::CCopyModuleCompareDlg(const COrcaDoc* doc, QWidget* parent)
    : CDialog(kTemplateId, parent)
    , m_pDoc(doc)
{
    setWindowTitle(QStringLiteral("The compare value of PC and Copy Module "));
    SetTemplate(QStringLiteral("Tahoma"), 10, 330, 260);
    AddControl(kListId, new CListCtrl(this))->setGeometry(MapDialogRect(7, 7, 316, 226));
    AddButton(IDCANCEL, QStringLiteral("Close"), true)->setGeometry(MapDialogRect(273, 239, 50, 14));
}

void CCopyModuleCompareDlg::DoDataExchange(CDataExchange* pDX) { DDX_Control(pDX, kListId, m_wndList); }

BOOL CCopyModuleCompareDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_wndList->DeleteAllItems();
    // Without this reset a second run would insert the four columns beside the old ones.
    m_wndList->setColumnCount(0);
    m_wndList->SetExtendedStyle(LVS_EX_GRIDLINES);
    m_wndList->InsertColumn(0, LoadString(IDS_COPY_CODE), LVCFMT_LEFT, kCodeWidth);
    m_wndList->InsertColumn(1, LoadString(IDS_PARAM_DESCRIPTION), LVCFMT_LEFT,
                            m_wndList->width() - kOtherColumnsWidth);
    m_wndList->InsertColumn(2, LoadString(IDS_COPY_EDIT_VALUE), LVCFMT_LEFT, kEditValueWidth);
    m_wndList->InsertColumn(3, LoadString(IDS_COPY_READ_VALUE), LVCFMT_LEFT, kReadValueWidth);
    FillList();
    return TRUE;
}

void CCopyModuleCompareDlg::FillList()
{
    m_wndList->SetRedraw(FALSE);
    int row = 0;
    for (int g = 0; g < int(m_pDoc->m_Params.size()); ++g) {
        if (!HasRows(g))
            continue;
        for (const ParamEntry& entry : m_pDoc->m_Params[size_t(g)].entries) {
            // A description opens with its code: "01-02 Text" gives "01-02" here and "Text" in
            // column 1.
            m_wndList->InsertItem(row, entry.description.left(kCodeLength));
            m_wndList->SetItemText(row, 1, entry.description.mid(kDescriptionStart));
            m_wndList->SetItemText(row, 2, entry.value);
            ++row;
        }
    }
    FormatValues();
    m_wndList->SetRedraw(TRUE);
}

void CCopyModuleCompareDlg::FormatValues()
{
    // Each group's texts go to its rows, wherever the project has entries
    // the image lacks or the other way round.
    int row = 0;
    for (int g = 0; g < int(m_pDoc->m_Params.size()); ++g) {
        if (!HasRows(g))
            continue;
        const std::vector<QString> texts = CopyImageGroupTexts(m_pDoc->m_CopyReadImage, g);
        const int entries = int(m_pDoc->m_Params[size_t(g)].entries.size());
        // Bounded by both counts: with 10 entries and 8 texts the last two cells keep what they
        // had, with 12 texts the last two are dropped. The row then advances by entries, so the
        // next group starts on its own first row either way.
        for (int k = 0; k < entries && k < int(texts.size()); ++k)
            m_wndList->SetItemText(row + k, 3, texts[size_t(k)]);
        row += entries;
    }
}

} // namespace orca
