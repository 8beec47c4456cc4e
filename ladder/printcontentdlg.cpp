/*
 * Lets the user choose the parts and the line range of a printout and hands them back in int
 * members. DoDataExchange moves the values between controls and members, with DDX_Line checking
 * the two line numbers. OK and Preview both go through ReadChoices and end the dialog with IDOK,
 * so a caller must read m_nResult to tell them apart.
 */
#include "ladder/printcontentdlg.h"
#include "common/multimaskedit.h"
#include "common/typingrule.h"
#include "platform/dataexchange.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace {
const QString kRangeMask = QStringLiteral("###");
constexpr int kLastLine = 999; // the most the mask's places hold

// A line number: up to three digits, leading zeros changing no value. Any
// other text (a point, a sign, a fourth place, none) fails as a number
// beyond the range does, so that the refusal names the range.
void DDX_Line(CDataExchange* pDX, int id, int& line)
{
    QString text = QString::number(line);
    DDX_Text(pDX, id, text);
    // When the controls are being filled, the member's number is all that is needed; parsing
    // applies only to the way back.
    if (!pDX->m_bSaveAndValidate)
        return;
    const std::optional<qlonglong> value = FormUnits(text, MaskForm(kRangeMask));
    // Text that is no number becomes -1, just below the allowed 0, so the range check on the next
    // line refuses it. "007" gives 7 and passes.
    const int number = value ? int(*value) : -1;
    DDV_MinMaxInt(pDX, number, 0, kLastLine);
    line = number;
}
} // namespace

CPrintContentDlg::CPrintContentDlg(QWidget* parent)
    : CDialog(IDD, parent)
{
    setWindowTitle(QStringLiteral("Print Content"));
    auto* layout = new QVBoxLayout(this);
    // These ids are the link to DoDataExchange, which must name the same ones for a box to reach
    // its member.
    const std::pair<int, const char*> boxes[] = {{IDC_TITLE, "Print Title"},
                                                 {IDC_SYMBOL, "Print Symbol"},
                                                 {IDC_COMMENTS, "Print Comment Line"},
                                                 {IDC_BLOCKS, "Print Function Block"},
                                                 {IDC_SYMBOL_LIST, "Print Symbol List"}};
    for (const auto& [id, text] : boxes)
        layout->addWidget(AddControl(id, new QCheckBox(QString::fromLatin1(text), this)));
    auto* range = new QHBoxLayout;
    m_pFrom = AddControl(IDC_FROM, new CMultiMaskEdit(this));
    m_pTo = AddControl(IDC_TO, new CMultiMaskEdit(this));
    range->addWidget(new QLabel(QStringLiteral("Print From Line ="), this));
    range->addWidget(m_pFrom);
    range->addWidget(new QLabel(QStringLiteral("To"), this));
    range->addWidget(m_pTo);
    layout->addLayout(range);
    auto* buttons = AddOkCancelRow();
    buttons->addWidget(AddButton(IDC_PREVIEW, QStringLiteral("Pre&view")));
    OnButton(IDC_PREVIEW, [this] { OnPreview(); });
    layout->addLayout(buttons);
}

BOOL CPrintContentDlg::OnInitDialog()
{
    // Cleared at each start, so that a result from an earlier showing is not taken for a new one.
    m_nResult = None;
    m_pFrom->SetMask(kRangeMask);
    m_pTo->SetMask(kRangeMask);
    const QString range = QStringLiteral("0~%1").arg(kLastLine);
    m_pFrom->SetRangeHint(range);
    m_pTo->SetRangeHint(range);
    return CDialog::OnInitDialog();
}

void CPrintContentDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_TITLE, m_bTitle);
    DDX_Check(pDX, IDC_SYMBOL, m_bSymbol);
    DDX_Check(pDX, IDC_COMMENTS, m_bComments);
    DDX_Check(pDX, IDC_BLOCKS, m_bBlocks);
    DDX_Check(pDX, IDC_SYMBOL_LIST, m_bSymbolList);
    // The five boxes have been exchanged by the time a line number is refused, so their members
    // may already hold the new choices.
    DDX_Line(pDX, IDC_FROM, m_nFrom);
    DDX_Line(pDX, IDC_TO, m_nTo);
}

bool CPrintContentDlg::ReadChoices()
{
    if (!UpdateData(TRUE))
        return false;
    // 0 to 20 becomes 1 to 20, while 0 to 0 stays as it is.
    if (m_nFrom == 0 && m_nTo > 0)
        m_nFrom = 1;
    return true;
}

void CPrintContentDlg::OnOK()
{
    if (!ReadChoices())
        return;
    // Set only after the choices were accepted; a refused number leaves m_nResult alone and the
    // dialog open.
    m_nResult = Ok;
    EndDialog(IDOK);
}

void CPrintContentDlg::OnPreview()
{
    if (!ReadChoices())
        return;
    m_nResult = Preview;
    EndDialog(IDOK);
}

void CPrintContentDlg::OnCancel()
{
    // The controls are not read here.
    m_nResult = Cancelled;
    EndDialog(IDCANCEL);
}
