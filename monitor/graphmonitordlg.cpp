// The graph monitor window: opening, layout, commands, channel set-up, time
// window and the extremes band.
#include "monitor/graphmonitordlg.h"

#include "monitor/graphdrawing.h"
#include "monitor/parametersetdlg.h"
#include "monitor/settimedlg.h"
#include "platform/command.h"
#include "platform/stringtable.h"
#include "platform/uiresource.h"

#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QToolBar>

#include <algorithm>

namespace {

// The lowest byte is red, so this is red 0x22, green 0x22 and blue 0x25.
const QColor kBandColor = ColorRef(0x00252222);
// The band's two rows of boxes stand around this line below the plot.
constexpr int kBandRowsOffset = 33;

} // namespace

// Creates the plot, the frame lines and the commands. The menu bar and toolbar follow in
// OnInitDialog, which is why other methods test their pointers before use.
CGraphMonitorDlg::CGraphMonitorDlg(const GraphToolSettings& tool, GraphHost& host, QWidget* parent)
    : CDialog(tool.templateId, parent)
    , m_tool(tool)
    , m_host(host)
    , m_commands(new CommandRegistry(this))
    , m_wndPlot(tool, host, this)
{
    setWindowTitle(tool.caption);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setFont(QFont(tool.fontFamily, 9));
    resize(MapDialogRect(0, 0, tool.size.width(), tool.size.height()).size());
    AddControl(kPlotId, &m_wndPlot);
    m_wndPlot.setGeometry(MapDialogRect(0, tool.plotTop, tool.size.width(), tool.size.height() - tool.plotTop));
    for (size_t i = 0; i < m_lines.size(); ++i) {
        auto* line = AddControl(tool.lineIds[i], new QFrame(this));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        m_lines[i] = line;
    }
    for (const GraphCommand& command : tool.commands) {
        // The action is copied into the lambda because the command runs long after this turn of
        // the loop, when the reference to it is gone.
        const auto run = [this, action = command.action] {
            switch (action) {
            case GraphAction::Start: OnStart(); break;
            case GraphAction::Stop: OnStop(); break;
            case GraphAction::SaveBitmap: OnSaveBitmap(); break;
            case GraphAction::SetChannels: OnSetChannels(); break;
            case GraphAction::DimTime: OnDimTime(); break;
            case GraphAction::Export: OnExport(); break;
            case GraphAction::Import: OnImport(); break;
            }
        };
        m_commands->On(command.id, run);
    }
}

CGraphMonitorDlg::~CGraphMonitorDlg() = default;

bool CGraphMonitorDlg::RunCommand(UINT id) { return m_commands->RunCommand(id); }

// The height the menu bar takes from the window's top, 0 for a tool without one. OnInitDialog
// moves the toolbar, lines and plot down by it.
int CGraphMonitorDlg::ContentTop() const { return m_wndMenuBar ? m_wndMenuBar->sizeHint().height() : 0; }

BOOL CGraphMonitorDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The menu bar comes first because ContentTop reads its height for the placements below. If
    // its resource does not load, the window opens without it.
    if (m_tool.menuBarId) {
        MenuItem menu;
        if (UiResource::LoadMenu(m_tool.menuBarId, &menu)) {
            m_wndMenuBar = new QMenuBar(this);
            UiResource::BuildMenuBar(m_wndMenuBar, menu, *m_commands, this);
            m_wndMenuBar->setGeometry(0, 0, width(), m_wndMenuBar->sizeHint().height());
        }
    }
    ToolBarResource toolBar;
    m_wndToolBar = new QToolBar(this);
    // Unlike the menu bar, the toolbar is required: without it the method ends here, before the
    // plot has its start time or set-up.
    if (!UiResource::LoadToolBar(m_tool.toolBarId, &toolBar)
        || !UiResource::BuildToolBar(m_wndToolBar, toolBar, *m_commands))
        return FALSE;
    m_wndToolBar->setObjectName(QString::number(m_tool.toolBarId));
    m_wndToolBar->setGeometry(MapDialogRect(3, 2, m_tool.size.width() - 6, 15).translated(0, ContentTop()));
    m_wndToolBar->show();
    const int lineTops[2] = {1, 17};
    for (size_t i = 0; i < m_lines.size(); ++i)
        m_lines[i]->setGeometry(MapDialogRect(3, lineTops[i], 440, 2).translated(0, ContentTop()));
    // The plot starts below the toolbar and its frame lines, which would
    // otherwise cover its top and the Max labels (a plot at the window's top).
    const int belowBars = std::max(GdiBottom(m_wndToolBar->geometry()), GdiBottom(m_lines[1]->geometry()));
    // With the plot at 20, a menu bar of 22 and bars that end at 50, the plot goes to 50 rather
    // than 42.
    m_wndPlot.move(m_wndPlot.x(), std::max(m_wndPlot.y() + ContentTop(), belowBars));

    m_stStart = QTime::currentTime();
    m_wndPlot.m_tmAxis = m_wndPlot.m_tmStart = m_stStart;
    m_wndPlot.m_dStartTime = GraphSecondsOfDay(QTime::currentTime());
    m_wndPlot.m_bRunning = FALSE;

    // The counterpart of StoreSetup: a field added to one has to be added to the other, or it is
    // lost when the window is reopened. Labels, scale and minimum are taken as stored and not
    // worked out again from the texts.
    const GraphSetup setup = m_host.LoadGraphSetup();
    m_nItemSel = setup.itemSel;
    m_wndPlot.m_strItem = setup.item;
    m_wndPlot.m_strMaxText = setup.maxText;
    m_wndPlot.m_strMinText = setup.minText;
    m_wndPlot.m_strScaleLabel = setup.scaleLabel;
    m_wndPlot.m_dScale = setup.scale;
    m_wndPlot.m_fMin = setup.min;
    // The station the user chose, while the link still has it; Start asks
    // again for one it no longer has. None chosen: the link's first.
    if (setup.station != 0) {
        // StationLinked looks at the plot's station, so the stored one has to be put there before
        // it can be tested, and is taken back if the link lacks it.
        m_wndPlot.m_nStation = setup.station;
        if (!StationLinked())
            m_wndPlot.m_nStation = 0;
    }
    ShowStation();

    if (m_tool.redrawTimer)
        m_wndPlot.SetTimer(COscillographWnd::kRedrawTimer, COscillographWnd::kRedrawMs);
    if (m_tool.stretchOnOpen)
        StretchPlot();
    update();
    return TRUE;
}

// Extends the plot to the window's right edge and down to the band. Its top stays where
// OnInitDialog put it, and a window too low for both gives a height of 0 instead of a negative
// one.
void CGraphMonitorDlg::StretchPlot()
{
    const int top = m_wndPlot.y();
    m_wndPlot.setGeometry(m_wndPlot.x(), top, width() - m_wndPlot.x(), std::max(0, height() - kBandHeight - top));
}

void CGraphMonitorDlg::resizeEvent(QResizeEvent* event)
{
    CDialog::resizeEvent(event);
    StretchPlot();
    // Taken after StretchPlot, since the toolbar and the lines end where the plot now does.
    const int right = GdiRight(m_wndPlot.geometry());
    if (m_wndMenuBar)
        m_wndMenuBar->setGeometry(0, 0, width(), m_wndMenuBar->height());
    if (m_wndToolBar)
        m_wndToolBar->resize(right - m_wndToolBar->x(), m_wndToolBar->height());
    for (QFrame* line : m_lines)
        line->resize(right - line->x(), line->height());
    update();
}

bool CGraphMonitorDlg::StationLinked() const
{
    // Asks the host anew on each call, so a change of the link is noticed. An empty list gives
    // false.
    const std::vector<int> stations = m_host.GraphStations();
    return std::find(stations.begin(), stations.end(), m_wndPlot.m_nStation) != stations.end();
}

void CGraphMonitorDlg::ShowStation()
{
    const int station = m_wndPlot.m_nStation;
    // Without a station, or in a tool that has no text for it, the title is the bare caption. This
    // also removes the number of a station that was dropped.
    if (station == 0 || !m_tool.texts.station) {
        setWindowTitle(m_tool.caption);
        return;
    }
    setWindowTitle(m_tool.caption + QStringLiteral(" - ") + LoadString(m_tool.texts.station) + QString::number(station));
}

void CGraphMonitorDlg::OnStart()
{
    // Linked, the plot polls a station of the link the user chose or the
    // title names.
    if (!m_host.GraphStations().empty() && !StationLinked()) {
        // The user gets one chance to choose. Cancelling leaves the plot's station as it was, so
        // the second test fails and nothing starts. With no stations linked at all, this whole
        // step is passed over and the plot starts.
        OnSetChannels();
        if (!StationLinked())
            return;
    }
    m_stStart = QTime::currentTime();
    m_wndPlot.m_tmAxis = m_wndPlot.m_tmStart = m_stStart;
    m_wndPlot.m_dStartTime = GraphSecondsOfDay(QTime::currentTime());
    m_wndPlot.Start(COscillographWnd::kPollTimer);
    m_wndPlot.update();
    // The band shows each channel's extremes as they are kept, in every tool.
    SetTimer(kBandTimer, kBandMs);
}

void CGraphMonitorDlg::OnStop()
{
    m_wndPlot.Stop(COscillographWnd::kPollTimer);
    KillTimer(kBandTimer);
}

void CGraphMonitorDlg::OnTimer(int id)
{
    if (id == kBandTimer)
        RedrawBand();
}

// Only the strip at the bottom is marked for repainting. paintEvent still runs in full, but Qt
// clips its drawing to that strip.
void CGraphMonitorDlg::RedrawBand() { update(QRect(0, height() - kBandHeight, width(), kBandHeight)); }

void CGraphMonitorDlg::OnKeyDown(int key)
{
    // The Pause key stops the plot; the band goes on repainting.
    if (key == Qt::Key_Pause)
        m_wndPlot.Stop(COscillographWnd::kPollTimer);
}

void CGraphMonitorDlg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Pause:
        OnKeyDown(event->key());
        break;
    // Both Enter keys go to the dialog's own OnOK instead of the base class's key handling.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OnOK();
        break;
    default:
        CDialog::keyPressEvent(event);
    }
}

void CGraphMonitorDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        OnRButtonDown();
    else
        CDialog::mousePressEvent(event);
}

// Gives the first entry of the menu resource as a popup, or null when the resource does not load
// or is empty. The caller disposes of the popup.
QMenu* CGraphMonitorDlg::BuildContextMenu()
{
    MenuItem menu;
    if (!UiResource::LoadMenu(m_tool.contextMenuId, &menu) || menu.items.empty())
        return nullptr;
    auto* popup = new QMenu(this);
    UiResource::BuildPopupMenu(popup, menu.items.front(), *m_commands);
    return popup;
}

void CGraphMonitorDlg::OnRButtonDown()
{
    if (QMenu* popup = BuildContextMenu()) {
        popup->exec(QCursor::pos());
        // exec returns once the menu has closed. Without this, each right click would leave
        // another menu behind as a child of the window until the window itself goes.
        popup->deleteLater();
    }
}

void CGraphMonitorDlg::OnSetChannels()
{
    std::vector<QString> items;
    for (int i = 0; i < m_wndPlot.ItemCount(); ++i)
        items.push_back(m_wndPlot.ItemText(i));
    // The dialog works on copies of the plot's texts and selections, so leaving it without OK
    // changes nothing.
    CParameterSetDlg dlg(m_tool, items, m_host.GraphStations(), this);
    dlg.m_nStation = m_wndPlot.m_nStation;
    dlg.m_strItem = m_wndPlot.m_strItem;
    dlg.m_nItemSel = m_nItemSel;
    dlg.m_strMax = m_wndPlot.m_strMaxText;
    dlg.m_strMin = m_wndPlot.m_strMinText;
    if (dlg.DoModal() != IDOK)
        return;
    m_wndPlot.m_nStation = dlg.m_nStation;
    // Has to follow the assignment above, as the title is made from the plot's station.
    ShowStation();
    m_nItemSel = dlg.m_nItemSel;
    m_wndPlot.m_strItem = dlg.m_strItem;
    m_wndPlot.m_strMaxText = dlg.m_strMax;
    m_wndPlot.m_strMinText = dlg.m_strMin;
    // Runs once the new Max and Min texts are in the plot and before StoreSetup, which saves the
    // plot's labels, scale and minimum along with those texts.
    for (int c = 0; c < kGraphChannels; ++c)
        m_wndPlot.ApplyRange(c);
    StoreSetup();
    update();
    m_wndPlot.update();
}

void CGraphMonitorDlg::StoreSetup()
{
    // All but the item selections is read back from the plot, so the plot must be up to date
    // before this is called.
    GraphSetup setup;
    setup.station = m_wndPlot.m_nStation;
    setup.itemSel = m_nItemSel;
    setup.item = m_wndPlot.m_strItem;
    setup.maxText = m_wndPlot.m_strMaxText;
    setup.minText = m_wndPlot.m_strMinText;
    setup.scaleLabel = m_wndPlot.m_strScaleLabel;
    setup.scale = m_wndPlot.m_dScale;
    setup.min = m_wndPlot.m_fMin;
    m_host.StoreGraphSetup(setup);
}

void CGraphMonitorDlg::OnDimTime()
{
    const int window = m_wndPlot.m_nWindow;
    CSetTimeDlg dlg(m_tool.texts.timeWindow, this);
    // m_nWindow is a quarter of the time window in milliseconds. A value of 22500 makes 90000 ms,
    // shown as 1 minute and 30 seconds; OK without a change turns 90 s back into 22500.
    dlg.m_nMinutes = 4 * window / 60000;
    dlg.m_nSeconds = 4 * window % 60000 / 1000;
    // Polling waits while the dialog is open.
    m_wndPlot.m_bPaused = TRUE;
    const int result = dlg.DoModal();
    // Cleared before the result is looked at, so polling also goes on after a cancelled dialog.
    m_wndPlot.m_bPaused = FALSE;
    if (result != IDOK)
        return;
    m_wndPlot.m_nWindow = int(dlg.TotalSeconds() * 1000 / 4);
    m_wndPlot.update();
}

// Gives a channel's Max box and, 2 pixels below it, its Min box. Channels 0 and 1 form the upper
// row, 2 and 3 the lower, with odd ones on the right. In a band 800 wide the left boxes run from
// 200 to 300 and the right ones from 600 to 700. The width comes from m_rcBand, so DrawExtremes
// must have set that first.
std::array<QRect, 2> CGraphMonitorDlg::ExtremeBoxes(int channel) const
{
    const int r = m_rcBand.width();
    const int pb = GdiBottom(m_wndPlot.geometry()) + kBandRowsOffset;
    const int h = fontMetrics().height() + 5;
    const bool right = channel % 2 == 1;
    const int left = right ? 3 * r / 4 : r / 4;
    const int end = right ? 7 * r / 8 : 3 * r / 8;
    const int top = channel < 2 ? pb - 25 : pb + 26;
    return {GdiRect(left, top, end, top + h), GdiRect(left, top + h + 2, end, top + 2 * h + 2)};
}

void CGraphMonitorDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Covers the area behind the menu bar and toolbar; DrawExtremes fills the rest, from the
    // plot's top to the window's bottom.
    painter.fillRect(QRect(0, 0, width(), m_wndPlot.y()), palette().window());
    DrawExtremes(painter);
}

void CGraphMonitorDlg::DrawExtremes(QPainter& painter)
{
    // Set on each paint and before the first call of ExtremeBoxes, which would otherwise place the
    // boxes by the width of an earlier window size.
    m_rcBand = GdiRect(0, m_wndPlot.y(), width(), height());
    painter.fillRect(m_rcBand, kBandColor);
    const QFont fixed = GraphFixedFont();
    painter.save();
    painter.setFont(fixed);
    const QFontMetrics metrics(fixed);
    const QString labels[2] = {QStringLiteral("Max:"), QStringLiteral("Min:")};
    for (int c = 0; c < kGraphChannels; ++c) {
        const std::array<QRect, 2> boxes = ExtremeBoxes(c);
        // Max before Min, the order of both the labels and the boxes, since one index runs through
        // all three.
        const double values[2] = {m_wndPlot.m_dMax[size_t(c)], m_wndPlot.m_dMin[size_t(c)]};
        painter.setPen(COscillographWnd::TextColor(c));
        // Ends up as the left edge of the wider label, so the item's name stays clear of both.
        int labelLeft = boxes[0].left();
        for (int k = 0; k < 2; ++k) {
            const QRect& box = boxes[size_t(k)];
            painter.fillRect(box, Qt::black);
            DrawSunkenEdge(painter, box);
            const int labelWidth = metrics.horizontalAdvance(labels[k]);
            const QRect label(box.left() - 10 - labelWidth, box.top(), labelWidth, box.height());
            labelLeft = std::min(labelLeft, label.left());
            painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, labels[k]);
            painter.drawText(box.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                             m_wndPlot.ChannelText(c, values[k]));
        }
        // The item ends 20 pixels before the labels and may take the room
        // from the band's edge or the left column's boxes on.
        const QString& item = m_wndPlot.m_strItem[size_t(c)];
        const int itemRight = labelLeft - 20;
        // For the right column the room begins 8 pixels after the left boxes. In a band 800 wide
        // with labels 32 wide, the name ends at 538 and may start at 308, which leaves 230 pixels.
        const int itemLimit = c % 2 == 0 ? 2 : GdiRight(ExtremeBoxes(0)[0]) + 8;
        const QFont itemFont = GraphFixedFontFitting(item, itemRight - itemLimit);
        // The font stops shrinking at a smallest size, so a long name can still be too wide; its
        // rectangle is then cut to the room there is.
        const int itemWidth = std::min(QFontMetrics(itemFont).horizontalAdvance(item), itemRight - itemLimit);
        // Spans both boxes, so the name is centred on the pair and not on the Max box.
        const QRect itemRect(itemRight - itemWidth, boxes[0].top(), itemWidth, GdiBottom(boxes[1]) - boxes[0].top());
        painter.setFont(itemFont);
        painter.drawText(itemRect, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, item);
        // The next channel's labels are measured with the fixed font and must be drawn in it too.
        painter.setFont(fixed);
    }
    painter.restore();
}
