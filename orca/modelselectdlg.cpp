/*
 * Asks for the program to start with and the drive model, and hands the answer to the main frame.
 * The base class builds and runs the dialog from the layout given here and reads the spec file
 * named here. On OK the program index is read and the base class does its own OK step before the
 * model and frequency base are copied to the frame.
 */
#include "orca/modelselectdlg.h"
#include "orca/mainframe.h"
#include "orca/strings.h"
#include "platform/dataexchange.h"

#include <QComboBox>

namespace orca {

namespace {
constexpr int kProgram = 1001;
constexpr int kClassDigit = 5; // "Orca-4015-H3": the voltage class

CModelSelectBase::Layout OrcaLayout()
{
    return {QStringLiteral("Model Select"),
            {{kProgram, QStringLiteral("Program:"), {QStringLiteral("Inverter parameter"), QStringLiteral("PLC Ladder")}},
             {CModelSelectBase::kModelCombo, QStringLiteral("Model:"), {}}},
            QString(),
            QString(),
            IDS_MODEL_TYPE_TAG};
}
} // namespace

CModelSelectDlg::CModelSelectDlg(CMainFrame* mainFrame)
    : CModelSelectBase(131, mainFrame, OrcaLayout())
    , m_pMainFrame(mainFrame)
{
}

void CModelSelectDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_CBIndex(pDX, kProgram, m_nProgram);
    CModelSelectBase::DoDataExchange(pDX);
}

QString CModelSelectDlg::SpecFilePath() const { return m_pMainFrame->m_strAppDir + QStringLiteral("Orca.spe"); }

void CModelSelectDlg::OnOK()
{
    m_nProgram = Item<QComboBox>(kProgram)->currentIndex();
    CModelSelectBase::OnOK();
    m_pMainFrame->m_strModel = m_strModel;
    m_pMainFrame->m_nFreqBase = m_nFreqBase;
    // In "Orca-4015-H3" the character at index 5 is '4', giving class 4. A shorter name or another
    // digit leaves the frame's class as it was.
    if (m_strModel.size() > kClassDigit) {
        if (m_strModel[kClassDigit] == u'4')
            m_pMainFrame->m_nVoltageClass = 4;
        else if (m_strModel[kClassDigit] == u'2')
            m_pMainFrame->m_nVoltageClass = 2;
    }
}

} // namespace orca
