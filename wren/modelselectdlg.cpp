/*
 * Fits the shared model dialog with this tool's captions and a frequency combo box. The base class
 * deals with the model; the code here carries the frequency index beside it, in the data exchange
 * and again on OK.
 */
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
            {CModelSelectBase::FrequencyRow(CModelSelectDlg::kFrequency, QStringLiteral("Frequency:")),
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
    CModelSelectBase::DoDataExchange(pDX);
    DDX_CBIndex(pDX, kFrequency, m_nFreq);
}

// Directory and file name are joined with no separator between them, so m_strAppDir has to end in
// one.
QString CModelSelectDlg::SpecFilePath() const { return m_pMainFrame->m_strAppDir + QStringLiteral("Wren.SPE"); }

void CModelSelectDlg::OnOK()
{
    m_nFreq = Item<QComboBox>(kFrequency)->currentIndex();
    // The base handler runs before the copies below, so the main frame receives m_strModel as that
    // handler leaves it.
    CModelSelectBase::OnOK();
    m_pMainFrame->m_strModel = m_strModel;
    m_pMainFrame->m_nFreqIndex = m_nFreq;
}

} // namespace wren
