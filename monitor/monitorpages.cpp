/*
 * Runs the poll and the drawing of the monitor status panel's two pages. A page's timer tick calls
 * Poll, which makes one PanelExchange read, keeps the words in members and asks for a repaint;
 * paintEvent then draws from those members and never touches the link. A failed read goes through
 * FailPoll to StopPolling, whose PollStopped hook makes the page drop its lamps. Each page keeps a
 * station of its own, and a choice in its combo is also handed to the panel.
 */
#include "monitor/monitorpages.h"

#include "monitor/monitorstatusdlg.h"
#include "platform/atoi.h"
#include "platform/stringtable.h"
#include "platform/uiresource.h"

#include <QComboBox>
#include <QPointer>
#include <QPainter>

namespace {
// The status read starts here, and the places of the signal values in the reply count from it.
constexpr int kStatusRegister = 0x2520;
constexpr int kTerminalRegister = 0x2522;
} // namespace

CMonitorPage::CMonitorPage(const MonitorPageSettings& page, const MonitorStatusSettings& tool, PanelHost& host,
                           QWidget* parent)
    : CDialog(page.templateId, parent)
    , m_page(page)
    , m_tool(tool)
    , m_host(host)
{
    setWindowFlags(Qt::Widget); // a child window of the panel's tab control
    setFont(QFont(tool.fontFamily, 8));
    setFixedSize(tool.page);
    // Qt does not erase the page before a paint, so DrawBackground has to come first in each
    // paintEvent and cover the whole fixed size.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_cbStation = AddControl(kStationCombo, new QComboBox(this));
    m_cbStation->setGeometry(page.stationCombo);
    // activated comes only from a choice by the user, so setting the index from code does not run
    // the handler.
    connect(m_cbStation, &QComboBox::activated, this, [this] { OnSelchangeStation(); });
}

BOOL CMonitorPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    // CMonitorStatusDlg sets m_nStationIndex before it creates the page, so the combo opens on the
    // panel's station.
    m_nStation = FillStationCombo(m_cbStation, m_host.PanelStations(), m_nStationIndex);
    UpdateData(FALSE);
    return TRUE;
}

void CMonitorPage::OnSelchangeStation()
{
    m_nStationIndex = m_cbStation->currentIndex();
    if (m_pParent)
        m_pParent->m_nStationIndex = m_nStationIndex;
    // The station number is the item's text, not its index. Poll takes m_nStation anew at each
    // tick, so a running poll moves to the new station without a restart.
    m_nStation = Atoi(m_cbStation->currentText());
}

void CMonitorPage::SelectOwnStation() { m_cbStation->setCurrentIndex(m_nStationIndex); }

void CMonitorPage::StartPolling()
{
    m_bTimerOn = true;
    m_watch.Start(m_host.PanelPort());
    SetTimer(kPollTimer, kPollMs);
}

void CMonitorPage::StopPolling()
{
    m_bTimerOn = false;
    m_watch.Stop();
    KillTimer(kPollTimer);
    // Reached from the panel's Stop, a failed read and the link watch alike, so the lamps go
    // whichever way the poll ended.
    PollStopped();
}

void CMonitorPage::OnTimer(int)
{
    Poll();
}

void CMonitorPage::FailPoll(const PanelExchange& exchange)
{
    // The page may be gone when the callback runs, hence the QPointer instead of a bare this.
    FailPollExchange(exchange, exchange.FailureText(m_tool.texts), [page = QPointer<CMonitorPage>(this)] {
        if (page)
            page->StopPolling();
    });
}

void CMonitorPage::DrawBackground(QPainter& painter)
{
    painter.drawPixmap(QRect(QPoint(0, 0), m_tool.page), UiResource::LoadBitmap(m_page.background));
    DrawText(painter, m_page.stationLabelAt, LoadString(m_page.stationLabel), palette().windowText().color());
}

void CMonitorPage::DrawText(QPainter& painter, const QPoint& at, const QString& text, const QColor& color)
{
    painter.setFont(font());
    painter.setPen(color);
    const QFontMetrics metrics(font());
    // The point is the top left corner of the text, not its baseline.
    painter.drawText(QRect(at, QSize(metrics.horizontalAdvance(text) + 1, metrics.height())),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

// ---------------------------------------------------------------- Status

CStatusPage::CStatusPage(const MonitorStatusSettings& tool, PanelHost& host, QWidget* parent)
    : CMonitorPage(tool.status, tool, host, parent)
    , m_anSignal(tool.status.values.size(), 0)
{
}

void CStatusPage::Poll()
{
    PanelExchange exchange(m_host.PanelPort(), m_nStation);
    // pollCount must reach the highest register in the values list: a value at 0x2527 needs at
    // least 8 words.
    if (!exchange.Read(kStatusRegister, m_tool.status.pollCount)) {
        FailPoll(exchange);
        return;
    }
    m_nStatusWord = exchange.Word(0);
    m_bStatusRead = true;
    m_nFaultCode = exchange.Word(1);
    // A register's distance from the first one read is its word index: 0x2523 - 0x2520 = 3, so
    // that value is Word(3).
    for (size_t i = 0; i < m_anSignal.size(); ++i)
        m_anSignal[i] = exchange.Word(m_tool.status.values[i].reg - kStatusRegister);
    update();
}

void CStatusPage::PollStopped()
{
    // Only the lamps depend on this flag. The signal values and the fault code keep their last
    // words and are still drawn.
    m_bStatusRead = false;
    update();
}

void CStatusPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawBackground(painter);
    // The panel's Start and Stop set m_bPolling, while a failure clears only m_bStatusRead. After
    // a failure the lamps thus return with the first good read of a resumed poll.
    if (m_bPolling && m_bStatusRead)
        DrawStatusLamps(painter);
    DrawSignals(painter);
    DrawFaultText(painter);
}

void CStatusPage::DrawStatusLamps(QPainter& painter)
{
    for (const StatusLamp& lamp : m_tool.status.lamps) {
        // With bit 1 and the word 0x0002 the shift gives 1 and whileSet is chosen; with 0x0001 it
        // gives 0 and whileClear. A bitmap number of 0 draws nothing.
        const int bitmap = (m_nStatusWord >> lamp.bit) & 1 ? lamp.whileSet : lamp.whileClear;
        if (bitmap)
            painter.drawPixmap(QRect(lamp.at, QSize(kStatusLampSize, kStatusLampSize)), UiResource::LoadBitmap(bitmap));
    }
}

const MonitorRegister& CStatusPage::SignalEntry(size_t i) const
{
    return MonitorRegisterOf(*m_tool.status.registers, m_tool.status.values[i].reg);
}

QString CStatusPage::SignalText(size_t i) const { return SignalEntry(i).NumberOfWord(m_anSignal[i]); }

void CStatusPage::DrawSignals(QPainter& painter)
{
    painter.setFont(font());
    const int height = QFontMetrics(font()).height();
    for (size_t i = 0; i < m_anSignal.size(); ++i) {
        const StatusValue& value = m_tool.status.values[i];
        // The label ends before the value's box.
        painter.setPen(palette().windowText().color());
        // Right-aligned, so labels of different lengths all end at the same distance from their
        // values: for a value at x 200 the box's last column is 191.
        painter.drawText(QRect(QPoint(m_tool.status.labelLeft, value.at.y()), QPoint(value.at.x() - 9, value.at.y() + height)),
                         Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, SignalEntry(i).Label());
        DrawText(painter, value.at, SignalText(i), QColor(0, 0, 255));
    }
}

void CStatusPage::DrawFaultText(QPainter& painter)
{
    const FaultTexts fault = m_host.FaultText(m_nFaultCode);
    if (m_tool.status.faultAt)
        DrawText(painter, *m_tool.status.faultAt, fault.display, QColor(255, 0, 0));
    if (m_tool.status.faultDescriptionAt)
        DrawText(painter, *m_tool.status.faultDescriptionAt, fault.description, QColor(255, 0, 0));
}

// -------------------------------------------------------------- Terminal

CTerminalPage::CTerminalPage(const MonitorStatusSettings& tool, PanelHost& host, QWidget* parent)
    : CMonitorPage(tool.terminal, tool, host, parent)
{
}

void CTerminalPage::Poll()
{
    PanelExchange exchange(m_host.PanelPort(), m_nStation);
    if (!exchange.Read(kTerminalRegister, 1)) {
        FailPoll(exchange);
        return;
    }
    m_nTerminalWord = exchange.Word(0);
    m_bTerminalRead = true;
    // Only the settings' rectangle is repainted, so it has to enclose every lamp; a lamp outside
    // it would keep its old look.
    update(m_tool.terminal.repaint);
}

void CTerminalPage::PollStopped()
{
    m_bTerminalRead = false;
    update();
}

void CTerminalPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawBackground(painter);
    DrawTerminalLamps(painter);
}

void CTerminalPage::DrawTerminalLamps(QPainter& painter)
{
    if (!m_bTerminalRead)
        return;
    const QPixmap lit = UiResource::LoadBitmap(m_tool.terminal.litBitmap);
    // Only set bits are drawn. A lamp goes out because the background was painted over it first.
    // The word 0x0005 lights the lamps of bits 0 and 2.
    for (const TerminalLamp& lamp : m_tool.terminal.lamps)
        if ((m_nTerminalWord >> lamp.bit) & 1)
            painter.drawPixmap(QRect(QPoint(lamp.x, m_tool.terminal.lampY), QSize(kStatusLampSize, kStatusLampSize)), lit);
}
