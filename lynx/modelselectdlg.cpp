/*
 * Fills the shared model dialog with this program's captions, choices and model file. The project
 * kind stays in the dialog for its caller, while OK writes the frequency base straight into the
 * main frame, which must therefore outlive the dialog.
 */
#include "lynx/modelselectdlg.h"

#include "lynx/mainframe.h"
#include "lynx/strings.h"
#include "platform/dataexchange.h"

#include <QComboBox>

namespace lynx {

namespace {
constexpr int kTemplate = 131;

CModelSelectBase::Layout LynxLayout()
{
    return {QStringLiteral("机型选择"),
            {CModelSelectBase::FrequencyRow(CModelSelectDlg::kFrequency, QStringLiteral("频率:")),
             {CModelSelectBase::kModelCombo, QStringLiteral("机型:"), {}},
             {CModelSelectDlg::kProjectKind,
              QStringLiteral("工程:"),
              {QStringLiteral("变频器参数"), QStringLiteral("PLC程序")}}},
            QStringLiteral("确定"),
            QStringLiteral("取消"),
            IDS_MODEL_TYPE_TAG};
}
} // namespace

CModelSelectDlg::CModelSelectDlg(CMainFrame* mainFrame)
    : CModelSelectBase(kTemplate, mainFrame, LynxLayout())
    , m_pMainFrame(mainFrame)
{
}

void CModelSelectDlg::DoDataExchange(CDataExchange* pDX)
{
    CModelSelectBase::DoDataExchange(pDX);
    DDX_CBIndex(pDX, kProjectKind, m_nProjectKind);
}

// The name is appended without a separator, so m_strAppDir has to end in one.
QString CModelSelectDlg::SpecFilePath() const { return m_pMainFrame->m_strAppDir + QStringLiteral("Lynx.SPE"); }

BOOL CModelSelectDlg::OnInitDialog()
{
    CModelSelectBase::OnInitDialog();
    // The first frequency is preselected at each opening, whatever base the main frame holds.
    Item<QComboBox>(kFrequency)->setCurrentIndex(0);
    return TRUE;
}

void CModelSelectDlg::OnOK()
{
    m_nProjectKind = Item<QComboBox>(kProjectKind)->currentIndex();
    CModelSelectBase::OnOK();
    m_pMainFrame->m_nFreqBase = Item<QComboBox>(kFrequency)->currentIndex();
}

} // namespace lynx
