#include "orca/plcframe.h"
#include "common/progressdlg.h"
#include "common/stationlist.h"
#include "common/stationlistdlg.h"
#include "common/toolbarex.h"
#include "ladder/ladderstrings.h"
#include "ladder/plcview.h"
#include "orca/commandids.h"
#include "orca/drivetables.h"
#include "orca/mainframe.h"
#include "orca/orcadoc.h"
#include "orca/strings.h"

namespace orca {

namespace {

// The main frame answers the ladder view.
class OrcaLadderHost : public LadderHost {
public:
    explicit OrcaLadderHost(CMainFrame* frame) : m_frame(frame) {}

    LadderProgram* LadderDocument() const override { return m_frame->m_Context.m_pCurrentDoc; }
    void SetDocumentModified() override
    {
        if (COrcaDoc* doc = m_frame->m_Context.m_pCurrentDoc)
            doc->SetModifiedFlag();
        // The blocks' set values are group 14's.
        m_frame->ShowProgramSetValues();
    }
    bool LadderToolbarsShown() const override { return m_frame->m_bPlcToolbars != 0; }
    void ShowLadderToolbars(bool show) override
    {
        m_frame->m_bPlcToolbars = show ? 1 : 0;
        for (CToolBarEx* bar : m_frame->m_wndToolBar) {
            if (!bar)
                continue;
            bar->setVisible(show);
            if (show)
                bar->setEnabled(true);
        }
    }
    void LadderViewPainted() override
    {
        CProgressDlg* progress = m_frame->m_pProgressDlg.get();
        if (!m_frame->m_bDriveRead && !m_frame->m_bTransferring && progress && progress->isVisible())
            progress->ShowWindow(false);
    }
    QWidget* MainWindow() const override { return m_frame; }
    // The F blocks count in the project's unit, whatever drive is linked.
    int FreqResolution() const override
    {
        const COrcaDoc* doc = m_frame->m_Context.m_pCurrentDoc;
        return doc ? doc->FreqResolution() : 0;
    }
    bool CheckDoubleCoils() override { return m_frame->CheckDoubleCoils() != 0; }
    bool IsLinked() const override { return m_frame->m_bLinked != 0; }
    bool IsTransferring() const override { return m_frame->m_bDriveRead || m_frame->m_bTransferring; }
    void SetPlcStateText(const QString& text) override { m_frame->SetPaneText(CMainFrame::PaneStatus, text); }
    FrequencyLimits SimulatorFrequencyLimits() const override
    {
        const COrcaDoc* doc = m_frame->m_Context.m_pCurrentDoc;
        return doc ? OrcaFrequencyLimits(doc->m_Params) : FrequencyLimits {};
    }
    const PrintTitle* LadderPrintTitle() const override
    {
        const COrcaDoc* doc = m_frame->m_Context.m_pCurrentDoc;
        return doc ? &doc->m_PrintTitle : nullptr;
    }
    void SetPrinting(bool printing) override { m_frame->m_bLadderPrinting = printing ? 1 : 0; }
    int PlcPassword() const override { return m_frame->m_nPlcPassword; }
    bool IsReadingDrive() const override { return m_frame->m_bDriveRead != 0; }
    CDriveSerial* LinkPort() const override { return m_frame->m_pPort.get(); }
    std::vector<int> LinkedStations() const override { return m_frame->m_Stations; }
    bool SelectStation(int* station, int offered, const QString& note) override
    {
        CStationSelectDlg dialog(m_frame->m_Stations, m_frame);
        dialog.m_nOffered = offered;
        dialog.m_strNote = note;
        if (dialog.DoModal() != IDOK)
            return false;
        *station = dialog.m_nStation;
        return true;
    }
    // The station pane: the monitored station, else the link's list (a
    // dropped link keeps it, as the pane does).
    void ShowMonitoredStation(int station) override
    {
        const QString list = m_frame->m_pPort ? FormatStationList(m_frame->m_Stations) : QString();
        m_frame->SetPaneText(CMainFrame::PaneStation, station ? QString::number(station) : list);
    }
    bool ReadForMonitor(int station) override
    {
        CPlcFrame* plc = m_frame->GetPlcFrame();
        return m_frame->ReadForMonitor(station, plc ? plc->GetActiveView() : static_cast<QWidget*>(m_frame)) != 0;
    }
    void DropLink() override { m_frame->DropLink(); }
    const LogicKnown& Logic() const override { return m_frame->m_Logic; }
    void NoteLogic(int station, LogicSeen seen) override { m_frame->NoteLogic(station, seen); }
    void SetDriveFault(int code) override { m_frame->m_strFaultText = FaultTextFromCode(code); }
    QString DriveFaultText() const override { return m_frame->m_strFaultText; }

private:
    CMainFrame* m_frame;
};

} // namespace

FrequencyLimits OrcaFrequencyLimits(const ParamTable& params)
{
    // The maximum output frequency (01-02) times the upper and lower limits
    // in percent (00-12, 00-13): the second entry of group 01 and the ninth
    // and tenth of group 00.
    const auto value = [&params](size_t group, size_t entry) {
        return group < params.size() && entry < params[group].entries.size()
                   ? params[group].entries[entry].value.trimmed().toDouble()
                   : 0.0;
    };
    int maximum = int(value(1, 1));
    if (maximum == 0)
        maximum = 60;
    return {int(maximum * value(0, 8)), int(maximum * value(0, 9))};
}

// The ladder editor's own text ids are this tool's.
static_assert(unsigned(IDS_LADDER_BEYOND_RANGE) == IDS_BEYOND_RANGE
              && unsigned(IDS_LADDER_FIELD_NAMES) == IDS_LADDER_FIELD_SET);
// The menu's Print Preview is the view's own command.
static_assert(ID_FILE_PRINT_PREVIEW == kViewPrintPreview);

const LadderSettings& OrcaLadderSettings()
{
    static const LadderSettings settings {
        8,
        {0.1f, 0.1f, 0, 0, 0, 0.1f, 0.1f},
        false,
        LadderCommandIdsOf<CommandId>(kLadderPopupMenu, {130, 154, 156}, true),
    };
    return settings;
}

CPlcFrame::CPlcFrame(CMainFrame* mainFrame)
    : ProjectFrame(mainFrame, LadderFrame)
    , m_host(std::make_unique<OrcaLadderHost>(mainFrame))
    , m_view(new CPlcView(m_host.get(), OrcaLadderSettings()))
{
    SetView(m_view);
}

// The view goes with the frame's widgets, before the host it asks, and
// only after its simulator and monitor stopped.
CPlcFrame::~CPlcFrame()
{
    m_view->StopSimulatorAndMonitor();
    delete widget();
}

void CPlcFrame::closeEvent(QCloseEvent* event)
{
    m_view->StopSimulatorAndMonitor();
    ProjectFrame::closeEvent(event);
}

} // namespace orca
