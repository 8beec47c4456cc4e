#pragma once
// The graph monitor: the trend plot of up to four drive quantities with its
// toolbar and context menu, the band with each channel's running maximum and
// minimum, the channel set-up and time window, and the exports of the
// recorded samples.
#include "monitor/graphdatafile.h"
#include "monitor/oscillographwnd.h"
#include "platform/dialog.h"

#include <QTime>

class CommandRegistry;
class QFrame;
class QMenu;
class QMenuBar;
class QToolBar;

class CGraphMonitorDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kPlotId = 1000;
    static constexpr int kBandTimer = 1;
    static constexpr int kBandMs = 100;
    // The plot ends this far above the window's bottom; the band fills it.
    static constexpr int kBandHeight = 110;

    CGraphMonitorDlg(const GraphToolSettings& tool, GraphHost& host, QWidget* parent = nullptr);
    ~CGraphMonitorDlg() override;

    CommandRegistry& Commands() { return *m_commands; }
    bool RunCommand(UINT id);
    COscillographWnd& Plot() { return m_wndPlot; }
    QToolBar* ToolBar() const { return m_wndToolBar; }
    // The context menu's first popup, its actions bound to the commands.
    QMenu* BuildContextMenu();

    void OnStart();
    void OnStop();
    void OnSetChannels();
    void OnDimTime();
    void OnExport();
    void OnImport();
    void OnSaveBitmap();
    void ExportCsv();
    void ExportXls();
    void ImportCsv(const QString& path);
    void ImportXls(const QString& path);

    // The samples the plot holds, as the exports write them.
    GraphData CollectGraphData() const;
    // Puts an imported file into the plot: its set-up and every row.
    void LoadGraphData(GraphData data);
    // A refused import or rows left out: too many samples, else the text
    // given with the line it names.
    void ShowRefusal(const GraphFileProblem& problem, unsigned otherwise);

    void DrawExtremes(QPainter& painter);
    // The rectangles of a channel's Max and Min boxes in the band.
    std::array<QRect, 2> ExtremeBoxes(int channel) const;

    QTime m_stStart;
    std::array<int, kGraphChannels> m_nItemSel {};
    QRect m_rcBand;

protected:
    BOOL OnInitDialog() override;
    void OnTimer(int id) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void OnKeyDown(int key);
    void OnRButtonDown();
    // The plot to the window's right edge and kBandHeight above its bottom.
    void StretchPlot();
    // The channel set-up into the tool's keeping.
    void StoreSetup();
    // Whether the link has the station the plot polls.
    bool StationLinked() const;
    // The title names the polled station.
    void ShowStation();
    void RedrawBand();
    int ContentTop() const;

    const GraphToolSettings& m_tool;
    GraphHost& m_host;
    CommandRegistry* m_commands;
    QMenuBar* m_wndMenuBar = nullptr;
    QToolBar* m_wndToolBar = nullptr;
    std::array<QFrame*, 2> m_lines {};
    COscillographWnd m_wndPlot;
};
