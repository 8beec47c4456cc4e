// The ladder view's construction, commands, layout, scrolling and the
// display switches.
#include "ladder/plcview.h"
#include "common/messagedlg.h"
#include "ladder/ladderstrings.h"
#include "ladder/passworddlg.h"
#include "platform/dc.h"
#include "platform/stringtable.h"

#include <QAction>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

// Builds the ladder view and handles its commands, scrolling and coordinates. The constructor
// copies the settings, fills the starting states and builds a table that pairs each command id
// with a run function and an update function; running a command and refreshing its menu state both
// look it up there. Layout starts from the widest client area seen, which gives the scroll ranges,
// and positions count in rows of 62 pixels. Drawing and hit testing share logical coordinates: the
// painter is shifted by the scroll values and client points are raised by them, so both must read
// the same scroll bars.
CPlcView* thePlcView = nullptr;

namespace {
// The content is never laid out narrower than this many pixels; a smaller window gets a horizontal
// scroll range instead.
constexpr int kMinScrollWidth = 1004;
} // namespace

CPlcView::CPlcView(LadderHost* host, const LadderSettings& settings, QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_pHost(host)
    , m_settings(settings)
{
    thePlcView = this;
    // The dialogs hold the texts by reference, so they are given the view's own copy in m_settings
    // and not the constructor's argument, which may be gone once the constructor returns.
    m_PasswordDlg = std::make_unique<CPasswordDlg>(m_pHost, m_settings.password);
    m_InputPasswordDlg = std::make_unique<CInputPasswordDlg>(m_pHost, m_settings.password);
    if (const LadderProgram* doc = GetDocument()) {
        // The bytes looked at in a line are 0, 4, 8 and 13: the fourth slot is read one byte
        // further into its group than the others. A '-' there starts the state as 1, anything else
        // as 0.
        for (int line = 0; line < kProgramLines; ++line)
            for (int slot = 0; slot < 4; ++slot)
                m_ElemState[line][slot] = doc->m_Program[size_t(line)][size_t(slot * 4 + (slot == 3 ? 1 : 0))] == '-';
    }
    // An empty program yields the marks with nothing in use, so the used and the on marks start
    // from the same blank texts.
    const UsedMarks blank = LadderEdit::CollectUsedMarks(LadderProgram(), m_settings.inputCount);
    m_UsedMarks = blank.marks;
    m_OnMarks = blank.marks;
    m_fAnalogValues = m_settings.analogDefaults;
    // The grid is indexed by column, then row; this puts the cursor in the top left cell so that
    // FindCursor has one to find from the start.
    m_Grid[0][0] = 1;

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize size = screen->size();
        // Only the width picks the case: a screen 1024 wide gives 1020 by 612 whatever its height.
        // Without a primary screen the sizes stay 0.
        if (size.width() == 1024)
            m_nScreenW = 1020, m_nScreenH = 612;
        else if (size.width() == 800)
            m_nScreenW = 795, m_nScreenH = 445;
        else
            m_nScreenW = size.width(), m_nScreenH = size.height();
        m_bLargeFonts = screen->logicalDotsPerInchX() > 96 ? 1 : 0;
    }

    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt reports moves only while a button is down, and hovering could not be
    // followed.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int action) {
        // The scroll bar's own steps go in rows, as the keys do.
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            OnVScroll(SB_LINEDOWN);
            break;
        case QAbstractSlider::SliderSingleStepSub:
            OnVScroll(SB_LINEUP);
            break;
        case QAbstractSlider::SliderPageStepAdd:
            OnVScroll(SB_PAGEDOWN);
            break;
        case QAbstractSlider::SliderPageStepSub:
            OnVScroll(SB_PAGEUP);
            break;
        case QAbstractSlider::SliderMove:
            // While this signal is being handled the slider position is already the new one, but
            // the bar's value is still the old one, so a drag has to pass the slider position.
            OnVScroll(SB_THUMBTRACK, verticalScrollBar()->sliderPosition());
            break;
        default:
            return;
        }
        // Qt copies the slider position into the value after this handler returns. Setting it back
        // to the value OnVScroll chose keeps Qt's own step from being applied on top. The default
        // case returns before this, so a jump to either end is left to Qt.
        verticalScrollBar()->setSliderPosition(verticalScrollBar()->value());
    });
    BuildCommands();
    BuildToolWindows();
    OnInitialUpdate();
}

CPlcView::~CPlcView()
{
    // Its frame has stopped the monitor; no poll may outlive the view.
    m_timers.clear();
    // The timers are cleared first so that no tick can start another poll thread after this wait.
    // The global pointer is cleared only afterwards, as the thread works for the view it names.
    EndPollThread();
    // A view created since then has already put itself here, and its pointer must survive the end
    // of this one.
    if (thePlcView == this)
        thePlcView = nullptr;
}

void CPlcView::BuildCommands()
{
    const LadderCommandIds& ids = m_settings.ids;
    // The lambda keeps a pointer to the member, not its value, so each update shows the flag as it
    // is at that moment.
    const auto check = [](int* flag) { return [flag](CCmdUI* cmdUI) { cmdUI->SetCheck(*flag); }; };
    const auto notRunning = [this](CCmdUI* cmdUI) { cmdUI->Enable(!IsRunning()); };
    const auto blockMarked = [this](CCmdUI* cmdUI) { cmdUI->Enable(m_bBlockStart || m_bBlockEnd); };
    m_commands = {
        {ids.viewIo, [this] { OnViewIo(); }, check(&m_bShowIoPane)},
        {ids.viewCapacity, [this] { OnViewCapacity(); }, check(&m_bShowCapacity)},
        {ids.viewFunction, [this] { OnViewFunction(); }, check(&m_bShowFunction)},
        {ids.viewLadderToolbar, [this] { OnViewLadderToolbar(); },
         [this](CCmdUI* cmdUI) { cmdUI->SetCheck(m_pHost->LadderToolbarsShown() ? 1 : 0); }},
        {ids.clearComments, [this] { OnEditClearComments(); },
         [this](CCmdUI* cmdUI) {
             const LadderProgram* doc = GetDocument();
             // Rows beyond the program lines are comment rows, so with none of them there is
             // nothing to clear.
             cmdUI->Enable(!IsRunning() && doc && doc->m_nRowCount > kProgramLines);
         }},
        {ids.undo, [this] { OnEditUndo(); }, [this](CCmdUI* cmdUI) { cmdUI->Enable(m_Undo.CanUndo() && !IsRunning()); }},
        {ids.redo, [this] { OnEditRedo(); }, [this](CCmdUI* cmdUI) { cmdUI->Enable(m_Undo.CanRedo() && !IsRunning()); }},
        {ids.copy, [this] { OnEditCopy(); }, blockMarked},
        {ids.cut, [this] { OnEditCut(); },
         [this](CCmdUI* cmdUI) { cmdUI->Enable((m_bBlockStart || m_bBlockEnd) && !IsRunning()); }},
        {ids.paste, [this] { OnEditPaste(); },
         [this](CCmdUI* cmdUI) { cmdUI->Enable((m_Clip.m_bClipValid || m_Clip.m_bClipFromCut) && !IsRunning()); }},
        {ids.blockStart, [this] { OnBlockStart(); }, notRunning},
        {ids.blockEnd, [this] { OnBlockEnd(); }, notRunning},
        {ids.deleteTool, [this] { OnToolDelete(); }, notRunning},
        {ids.symbol, [this] { OnEditSymbol(); }, [](CCmdUI* cmdUI) { cmdUI->Enable(TRUE); }},
        {ids.find, [this] { OnEditFind(); }, notRunning},
        {ids.replace, [this] { OnEditReplace(); }, notRunning},
        {ids.print, [this] { OnFilePrint(); }, [](CCmdUI* cmdUI) { cmdUI->Enable(TRUE); }},
        {ids.printPreview, [this] { OnFilePrintPreview(); }, [](CCmdUI* cmdUI) { cmdUI->Enable(TRUE); }},
    };
    // The simulator's and the online monitor's commands.
    const auto idle = [this] { return !m_bMonitoring && !m_pHost->IsTransferring(); };
    const auto shown = [this](ToolWindowKind kind) { return ToolWindow(kind).IsShown() ? 1 : 0; };
    m_commands.insert(m_commands.end(), {
        {ids.simulator, [this] { OnOperationSimulator(); },
         [this, idle](CCmdUI* cmdUI) {
             cmdUI->Enable(idle());
             cmdUI->SetCheck(m_bSimulating);
         }},
        {ids.run, [this] { OnOperationRun(); },
         [this, idle](CCmdUI* cmdUI) {
             cmdUI->Enable(idle());
             // LogicState may hold no value, and an empty optional equals neither true nor false.
             // With no state known, neither Run here nor Stop below is checked.
             cmdUI->SetCheck(LogicState() == true ? 1 : 0);
         }},
        {ids.stop, [this] { OnOperationStop(); },
         [this](CCmdUI* cmdUI) { cmdUI->SetCheck(LogicState() == false ? 1 : 0); }},
        {ids.quit, [this] { OnOperationQuit(); }, [](CCmdUI*) {}},
        {ids.monitor, [this] { OnOperationMonitor(); },
         [this](CCmdUI* cmdUI) {
             cmdUI->Enable(m_pHost->IsLinked() && !m_pHost->IsTransferring());
             cmdUI->SetCheck(m_bMonitoring);
         }},
        {ids.inputStatusTool, [this] { OnViewInputStatusTool(); },
         [this, shown](CCmdUI* cmdUI) {
             cmdUI->Enable(IsRunning());
             cmdUI->SetCheck(shown(InputStatusTool));
         }},
        {ids.invStatusTool, [this] { OnViewInvStatusTool(); },
         [this, shown](CCmdUI* cmdUI) {
             cmdUI->Enable(IsRunning() && ToolWindow(InvStatusTool).CanOpen());
             cmdUI->SetCheck(shown(InvStatusTool));
         }},
        {ids.analogTool, [this] { OnViewSimulatorAnalogTool(); },
         [this, shown](CCmdUI* cmdUI) {
             // Needs the simulator itself; a running monitor does not enable this tool, unlike the
             // monitor's part in the commands above.
             cmdUI->Enable(m_bSimulating && ToolWindow(AnalogTool).CanOpen());
             cmdUI->SetCheck(shown(AnalogTool));
         }},
    });
    // The delete tool has its own entry above. A second one would be listed twice by CommandIds
    // and never reached by FindCommand, which stops at the first match.
    for (const auto& [id, tool] : ids.tools) {
        if (id != ids.deleteTool)
            m_commands.push_back({id, [this, tool = tool] { OnSelectTool(tool); }, notRunning});
    }
    // Commands the tool does not give the view.
    std::erase_if(m_commands, [](const Command& command) { return command.id == 0; });
}

// The result points into m_commands, so it must not be kept across a change to that table.
const CPlcView::Command* CPlcView::FindCommand(UINT id) const
{
    for (const Command& command : m_commands) {
        if (command.id == id)
            return &command;
    }
    return nullptr;
}

std::vector<UINT> CPlcView::CommandIds() const
{
    std::vector<UINT> ids;
    for (const Command& command : m_commands)
        ids.push_back(command.id);
    return ids;
}

bool CPlcView::OnCmdMsg(UINT id)
{
    const Command* command = FindCommand(id);
    if (!command)
        return false;
    CCmdUI cmdUI(id);
    // The update function is asked first, on a temporary CCmdUI, so the rule that disables the
    // menu item also stops the command when it arrives some other way.
    command->update(&cmdUI);
    if (!cmdUI.m_bEnabled)
        return false;
    command->run();
    return true;
}

bool CPlcView::OnUpdateCmdUI(CCmdUI* cmdUI)
{
    const Command* command = FindCommand(cmdUI->m_nID);
    if (!command)
        return false;
    command->update(cmdUI);
    return true;
}

void CPlcView::UpdateWithoutView(CCmdUI* cmdUI)
{
    cmdUI->Enable(FALSE);
    if (cmdUI->m_pAction && cmdUI->m_pAction->isCheckable())
        cmdUI->SetCheck(0);
}

void CPlcView::CreateCapacityButtons()
{
    // OnInitialUpdate runs again on every resize, so the buttons are made on the first call only.
    if (m_pCapacityButtons[0])
        return;
    m_ButtonFont = CreateFont(12, 0, 400, QStringLiteral("Courier New")); // 9 points
    for (size_t i = 0; i < m_pCapacityButtons.size(); ++i) {
        auto* button = new QPushButton(i == 0 ? LoadString(IDS_LADDER_MORE) : QStringLiteral("..."), viewport());
        button->setObjectName(QString::number(m_settings.ids.capacityButtons[i]));
        button->setFont(m_ButtonFont);
        // A click must not take the keyboard focus from the view, which handles the editing keys.
        button->setFocusPolicy(Qt::NoFocus);
        // Each opens the symbol table of its element kind.
        static constexpr ESymbolType kTypes[] = {SYM_I, SYM_M, SYM_T, SYM_C, SYM_G, SYM_F};
        connect(button, &QPushButton::clicked, this, [this, type = kTypes[i]] { OnShowSymbols(type); });
        // The buttons stay hidden until PlaceCapacityButtons has given them a position, which the
        // first resize does.
        button->hide();
        m_pCapacityButtons[i] = button;
    }
}

void CPlcView::PlaceCapacityButtons()
{
    // M, T, C, G and F beside their usage lines; "MORE..." below the pane.
    static constexpr int kButtonY[] = {0, 139, 173, 207, 241, 275};
    for (size_t i = 0; i < m_pCapacityButtons.size(); ++i) {
        QPushButton* button = m_pCapacityButtons[i];
        if (!button)
            continue;
        if (!m_bShowIoPane) {
            button->hide();
            continue;
        }
        if (i == 0) {
            button->setGeometry(5, 400, 60, 20);
        } else {
            // Wide and high enough for "..." in the button font, clear of
            // the longest usage line ("M:123456789ABCDEF").
            const QFontMetrics metrics(button->font());
            const int width = qMax(15, metrics.horizontalAdvance(button->text()) + 10);
            const int height = qMax(14, metrics.height() + 2);
            // The button is centred on a 14 pixel text line. With a height of 18 the offset is -2,
            // so the M button runs from 137 to 155, around the line from 139 to 153.
            button->setGeometry(165, kButtonY[i] + (14 - height) / 2, width, height);
        }
        button->show();
    }
}

void CPlcView::OnInitialUpdate()
{
    CreateCapacityButtons();
    const QRect client = viewport()->rect();
    // The stored rectangle only ever widens. X0 takes a third of its width, so narrowing the
    // window does not by itself pull the ladder to the left.
    if (client.width() > m_rcView.width())
        m_rcView = client;
    const LadderProgram* doc = GetDocument();
    const int rows = doc ? doc->m_nRowCount : kProgramLines;
    // A widest client of 1200 gives a content width of 1190. One of 800 gives 1004, which leaves
    // 204 pixels to scroll sideways.
    const int width = m_rcView.width() < kMinScrollWidth ? kMinScrollWidth : m_rcView.width() - 10;
    const int height = rows * kRowHeight + kTop;
    // With 100 rows the content is 6220 pixels high, so a client height of 600 gives a maximum of
    // 5620. Content that fits gives 0, never a negative range.
    verticalScrollBar()->setRange(0, qMax(0, height - client.height()));
    // This sets the size of the thumb; a click beside it still moves one row, through OnVScroll.
    verticalScrollBar()->setPageStep(qMax(kRowHeight, client.height()));
    verticalScrollBar()->setSingleStep(kRowHeight);
    horizontalScrollBar()->setRange(0, qMax(0, width - client.width()));
    horizontalScrollBar()->setPageStep(qMax(1, client.width()));
    horizontalScrollBar()->setSingleStep(kRowHeight);
    viewport()->update();
}

void CPlcView::ReinitKeepScroll()
{
    const int position = verticalScrollBar()->value();
    OnInitialUpdate();
    // A position beyond a range that has become shorter ends at the new maximum, as the bar limits
    // what it is given.
    verticalScrollBar()->setValue(position);
    viewport()->update();
}

void CPlcView::ScrollToLine(int row)
{
    const int position = verticalScrollBar()->value();
    const int first = position / kRowHeight;
    // The last row that fits completely. At position 124 with a height of 600, first is 2 and last
    // is 704 / 62 - 1 = 10; row 12 then scrolls by two rows to 248, and row 1 scrolls back to 62.
    const int last = (position + viewport()->height() - kTop) / kRowHeight - 1;
    if (row > last)
        verticalScrollBar()->setValue(position + (row - last) * kRowHeight);
    else if (row < first)
        verticalScrollBar()->setValue(row * kRowHeight);
}

void CPlcView::OnVScroll(int code, int trackPos)
{
    QScrollBar* bar = verticalScrollBar();
    int position = bar->value();
    switch (code) {
    case SB_LINEUP:
        position -= kRowHeight;
        break;
    case SB_LINEDOWN:
        position += kRowHeight;
        break;
    case SB_PAGEUP:
        position -= kRowHeight; // the view's page is one row
        break;
    case SB_PAGEDOWN:
        position += kRowHeight;
        break;
    case SB_THUMBTRACK:
        // Rounds a drag down to a whole row: 150 becomes 124.
        position = trackPos - trackPos % kRowHeight;
        break;
    case SB_TOP:
        position = 0;
        break;
    case SB_BOTTOM:
        position = bar->maximum();
        break;
    default:
        return;
    }
    // The bar limits the value to its range, so the steps above need no checks at either end.
    bar->setValue(position);
    viewport()->update();
}

bool CPlcView::OnMouseWheel(Qt::KeyboardModifiers modifiers, int delta, const QPoint& clientPoint)
{
    if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    OnVScroll(delta < 0 ? SB_LINEDOWN : SB_LINEUP);
    m_HoverRow.fill(0);
    // Converted after the scroll, because the pointer stays still while another row moves under
    // it.
    const QPoint point = ToLogical(clientPoint);
    const int row = RowAt(point.y());
    const LadderProgram* doc = GetDocument();
    // The test against kTop is needed because RowAt divides towards zero: a point at y = 10 would
    // count as row 0. The row count test keeps the index within the rows in use.
    if (doc && point.y() >= kTop && ColumnAt(point.x()) == kCoilColumn && row < doc->m_nRowCount
        && !LadderEdit::IsCommentRow(*doc, row))
        m_HoverRow[size_t(row)] = 1;
    InvalidateBlocks();
    return true;
}

void CPlcView::OnViewIo()
{
    m_bShowIoPane = !m_bShowIoPane;
    // The buttons belong to the pane and follow it. X0 depends on the same flag, so the ladder may
    // shift too and the whole viewport is redrawn.
    PlaceCapacityButtons();
    viewport()->update();
}

void CPlcView::OnViewCapacity()
{
    m_bShowCapacity = !m_bShowCapacity;
    viewport()->update();
}

void CPlcView::OnViewFunction()
{
    m_bShowFunction = !m_bShowFunction;
    viewport()->update();
}

void CPlcView::OnViewLadderToolbar()
{
    m_pHost->ShowLadderToolbars(!m_pHost->LadderToolbarsShown());
    viewport()->update();
}

QPoint CPlcView::ToLogical(const QPoint& client) const
{
    return client + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

int CPlcView::ColumnAt(int x) const
{
    const int offset = x - X0() + 20;
    // Columns begin 20 pixels left of X0. With X0 at 400, x = 380 is column 0 and x = 442 is
    // column 1. The negative case is separate because -5 / 62 would also give 0. There is no upper
    // limit, so callers must check for columns beyond the last.
    return offset < 0 ? -1 : offset / kRowHeight;
}

bool CPlcView::InLadderArea(const QPoint& logical) const
{
    const int x0 = X0();
    // From -20 to 414 is 434 pixels, the seven columns of 62. There is no lower edge, so a point
    // below the last row also passes and the row needs its own check.
    return logical.x() > x0 - 20 && logical.x() < x0 + 414 && logical.y() > kTop;
}

bool CPlcView::FindCursor(int* column, int* row) const
{
    // Searches row by row and returns the first marked cell. When none is marked, the caller's
    // variables are left untouched.
    for (int r = 0; r < kViewRows; ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            if (m_Grid[size_t(c)][size_t(r)]) {
                *column = c;
                *row = r;
                return true;
            }
        }
    }
    return false;
}

void CPlcView::SetCursor(int column, int row)
{
    // Clearing every cell first keeps at most one marked. Values out of range are moved to the
    // nearest edge, so a column of -1 marks column 0.
    for (auto& c : m_Grid)
        c.fill(0);
    m_Grid[size_t(qBound(0, column, kGridColumns - 1))][size_t(qBound(0, row, kViewRows - 1))] = 1;
}

void CPlcView::ShowCursorAt(int column, int row)
{
    SetCursor(column, row);
    ScrollToLine(row);
    viewport()->update();
}

void CPlcView::LeaveTool()
{
    m_nTool = TOOL_SELECT;
    m_bSelectMode = 1;
    viewport()->unsetCursor();
}

void CPlcView::StopSimulatorAndMonitor()
{
    // Both commands are toggles: called while idle they would start what is meant to be stopped,
    // hence the test before each.
    if (m_bMonitoring)
        OnOperationMonitor();
    if (m_bSimulating)
        OnOperationSimulator();
}

void CPlcView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    // Moves the origin so that OnDraw can use logical coordinates, the reverse of what ToLogical
    // does to mouse points.
    painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    CDC dc(&painter);
    OnDraw(&dc);
}

void CPlcView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    ReinitKeepScroll();
    PlaceCapacityButtons();
}

// Repaints without moving the viewport's children, so the usage pane's buttons keep their place
// while the ladder scrolls.
void CPlcView::scrollContentsBy(int, int) { viewport()->update(); }

bool CPlcView::event(QEvent* event)
{
    // Ctrl+F4 does not close the ladder window.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F4 && (key->modifiers() & Qt::ControlModifier)) {
            // Accepting this event makes Qt deliver the key as an ordinary press and not look for
            // a shortcut bound to it.
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}
