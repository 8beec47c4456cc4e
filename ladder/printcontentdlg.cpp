#include "ladder/printcontentdlg.h"
#include "common/multimaskedit.h"
#include "platform/dataexchange.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kRangeMask = QStringLiteral("###");
}

CPrintContentDlg::CPrintContentDlg(QWidget* parent)
    : CDialog(IDD, parent)
{
    setWindowTitle(QStringLiteral("Print Content"));
    auto* layout = new QVBoxLayout(this);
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
    m_nResult = None;
    m_pFrom->SetMask(kRangeMask);
    m_pTo->SetMask(kRangeMask);
    return CDialog::OnInitDialog();
}

void CPrintContentDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_TITLE, m_bTitle);
    DDX_Check(pDX, IDC_SYMBOL, m_bSymbol);
    DDX_Check(pDX, IDC_COMMENTS, m_bComments);
    DDX_Check(pDX, IDC_BLOCKS, m_bBlocks);
    DDX_Check(pDX, IDC_SYMBOL_LIST, m_bSymbolList);
    QString from = QString::number(m_nFrom);
    QString to = QString::number(m_nTo);
    DDX_Text(pDX, IDC_FROM, from);
    DDX_Text(pDX, IDC_TO, to);
    if (pDX->m_bSaveAndValidate) {
        m_nFrom = from.trimmed().toInt();
        m_nTo = to.trimmed().toInt();
    }
}

void CPrintContentDlg::ReadChoices()
{
    UpdateData(TRUE);
    if (m_nFrom == 0 && m_nTo > 0)
        m_nFrom = 1;
}

void CPrintContentDlg::OnOK()
{
    ReadChoices();
    m_nResult = Ok;
    EndDialog(IDOK);
}

void CPrintContentDlg::OnPreview()
{
    ReadChoices();
    m_nResult = Preview;
    EndDialog(IDOK);
}

void CPrintContentDlg::OnCancel()
{
    m_nResult = Cancelled;
    EndDialog(IDCANCEL);
}
