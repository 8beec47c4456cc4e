#include "orca/parameterframe.h"

#include "orca/mainframe.h"
#include "orca/orcadoc.h"
#include "orca/parameterview.h"

#include <QCloseEvent>

namespace orca {

CParameterFrame::CParameterFrame()
{
    setObjectName(QStringLiteral("CParameterFrame"));
}

CParameterFrame::~CParameterFrame()
{
    if (m_pMainFrame && m_pMainFrame->m_pParamFrame == this)
        m_pMainFrame->m_pParamFrame = nullptr;
}

BOOL CParameterFrame::LoadFrame(CMainFrame* mainFrame, COrcaDoc* doc)
{
    if (!mainFrame || !doc || m_pView)
        return FALSE;
    m_pMainFrame = mainFrame;
    m_pView = new CParameterView(doc, mainFrame, this);
    setWidget(m_pView);
    return TRUE;
}

void CParameterFrame::InitialUpdateFrame()
{
    if (m_pView)
        m_pView->OnInitialUpdate();
    showMaximized();
}

BOOL CParameterFrame::OnClose()
{
    COrcaDoc* doc = m_pView ? m_pView->GetDocument() : nullptr;
    CMainFrame* mainFrame = m_pMainFrame;
    if (doc && mainFrame && !doc->SaveModified([mainFrame] { return mainFrame->SaveProject(); }))
        return FALSE;
    return DestroyWindow();
}

BOOL CParameterFrame::DestroyWindow()
{
    // The main frame's ClearParamFrame.
    if (m_pMainFrame && m_pMainFrame->m_pParamFrame == this)
        m_pMainFrame->m_pParamFrame = nullptr;
    m_bDestroying = true;
    hide();
    deleteLater();
    return TRUE;
}

void CParameterFrame::closeEvent(QCloseEvent* event)
{
    // The frame goes through DestroyWindow, never by the close itself.
    event->ignore();
    if (!m_bDestroying)
        OnClose();
}

} // namespace orca
