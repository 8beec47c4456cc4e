#include "wren/modelselectdlg.h"

#include "platform/dataexchange.h"
#include "wren/mainframe.h"
#include "wren/strings.h"

#include <QComboBox>

namespace wren {

namespace {
constexpr int kTemplate = 131;

CModelSelectBase::Layout WrenLayout()
{
    return {QStringLiteral("Model Select"),
            {{CModelSelectDlg::kFrequency, QStringLiteral("Frequency:"), {QStringLiteral("50.00"), QStringLiteral("60.00")}},
             {CModelSelectBase::kModelCombo, QStringLiteral("Model:"), {}}},
            QStringLiteral("OK"),
            QStringLiteral("Cancel"),
            IDS_MODEL_TYPE_TAG};
}
} // namespace

CModelSelectDlg::CModelSelectDlg(CMainFrame* mainFrame)
    : CModelSelectBase(kTemplate, mainFrame, WrenLayout())
    , m_pMainFrame(mainFrame)
{
}

void CModelSelectDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, kDescription, m_strDescription);
    DDX_CBIndex(pDX, kFrequency, m_nFreq);
    DDX_CBIndex(pDX, kModelCombo, m_nModel);
}

QString CModelSelectDlg::SpecFilePath() const { return m_pMainFrame->m_strAppDir + QStringLiteral("Wren.SPE"); }

void CModelSelectDlg::OnSelchangeModel()
{
    m_nModel = Item<QComboBox>(kModelCombo)->currentIndex();
    CModelSelectBase::OnSelchangeModel();
}

void CModelSelectDlg::OnOK()
{
    m_strModel = GetDlgItemText(kModelCombo);
    m_nFreq = Item<QComboBox>(kFrequency)->currentIndex();
    m_pMainFrame->m_strModel = m_strModel;
    m_pMainFrame->m_nFreqIndex = m_nFreq;
    CDialog::OnOK();
}

} // namespace wren
