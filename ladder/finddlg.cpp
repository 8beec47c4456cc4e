/*
 * Turns the two search fields into target texts and runs them over the view's ladder program.
 * OnFindNext and OnFindAll both read the controls into the members with UpdateData, empty the list
 * together with m_Results, and ask BuildTargets for the texts. Next then steps from the view's
 * cursor through FindNext, while All walks the program and fills the list. Row i of the list and
 * m_Results[i] stand for the same match, and OnResultClick depends on that to turn a pressed row
 * into a cell.
 */
#include "ladder/finddlg.h"
#include "common/messagedlg.h"
#include "ladder/ladderviewcontext.h"
#include "platform/dataexchange.h"
#include "platform/stringtable.h"
#include "platform/userpresence.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CFindListCtrl::CFindListCtrl(QWidget* parent)
    : CListCtrl(parent)
{
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setStretchLastSection(true); // the line column takes what the list has left
    // Focus comes by mouse only, so Tab in the dialog never stops at a list that ignores keys.
    setFocusPolicy(Qt::ClickFocus);
}

// The base handler is not called, so Qt starts no selection of its own. The signal goes out even
// when the press hits no row; the receiver has to test the point again.
void CFindListCtrl::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    const int item = HitTestEx(point);
    if (item >= 0)
        SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
    emit LeftButtonDown(point);
}

// Swallows the second press of a double click, which Qt delivers here instead of to
// mousePressEvent, so a double click signals once.
void CFindListCtrl::mouseDoubleClickEvent(QMouseEvent*) {}

void CFindListCtrl::mouseMoveEvent(QMouseEvent*) {} // no selection by dragging

// The event stays accepted although nothing is done with it, so a key pressed here is not passed
// on to the dialog either.
void CFindListCtrl::keyPressEvent(QKeyEvent*) {}

// The view must not be null here: its settings supply the template, the captions and the starting
// direction.
CFindDlg::CFindDlg(LadderViewContext* view, QWidget* parent)
    : CDialog(view->Settings().findDialog, parent)
    , m_nDirection(view->Settings().search.findDirection)
    , m_pView(view)
{
    const FindDialogCaptions& captions = view->Settings().findCaptions;
    setWindowTitle(captions.title);
    auto* find = new QGroupBox(captions.what, this);
    auto* findGrid = new QGridLayout(find);
    auto* contact = AddControl(IDC_MODE_CONTACT, new QRadioButton(captions.contact, find));
    auto* symbol = AddControl(IDC_MODE_SYMBOL, new QRadioButton(captions.symbol, find));
    auto* key = AddControl(IDC_KEY, new QLineEdit(find));
    key->setMaxLength(4);
    auto* symbolEdit = AddControl(IDC_SYMBOL, new QLineEdit(find));
    symbolEdit->setMaxLength(12);
    findGrid->addWidget(contact, 0, 0);
    findGrid->addWidget(key, 0, 1);
    findGrid->addWidget(symbol, 1, 0);
    findGrid->addWidget(symbolEdit, 1, 1);
    // The ids of the two mode buttons are not consecutive (1163 and 1118), so the group is named
    // outright, with contact first to agree with m_nMode 0.
    SetRadioGroup({IDC_MODE_CONTACT, IDC_MODE_SYMBOL});
    // Qt emits clicked for the user's action but not for setChecked, so a data exchange that sets
    // the buttons does not run OnModeChanged.
    connect(contact, &QRadioButton::clicked, this, [this] { OnModeChanged(); });
    connect(symbol, &QRadioButton::clicked, this, [this] { OnModeChanged(); });

    auto* direction = new QGroupBox(captions.direction, this);
    auto* directionRow = new QHBoxLayout(direction);
    directionRow->addWidget(AddControl(IDC_UP, new QRadioButton(captions.up, direction)));
    directionRow->addWidget(AddControl(IDC_DOWN, new QRadioButton(captions.down, direction)));

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(AddButton(IDC_NEXT, captions.next));
    buttons->addWidget(AddButton(IDC_ALL, captions.all));
    buttons->addWidget(AddButton(IDCANCEL, captions.quit));
    buttons->addStretch();
    OnButton(IDC_NEXT, [this] { OnFindNext(); });
    OnButton(IDC_ALL, [this] { OnFindAll(); });

    auto* separator = AddControl(IDC_SEPARATOR, new QFrame(this));
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    m_pList = AddControl(IDC_RESULTS, new CFindListCtrl(this));
    m_pList->setMinimumHeight(160);
    connect(m_pList, &CFindListCtrl::LeftButtonDown, this, [this](const QPoint& point) { OnResultClick(point); });

    auto* top = new QHBoxLayout;
    auto* options = new QVBoxLayout;
    options->addWidget(find);
    options->addWidget(direction);
    top->addLayout(options);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(separator);
    layout->addWidget(m_pList);
}

// Rows and columns are dropped before the columns are inserted, so running this again does not
// append a second set.
BOOL CFindDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Results.clear();
    m_pList->DeleteAllItems();
    m_pList->setColumnCount(0);
    const LadderSearchTexts& texts = m_pView->Settings().search;
    if (!isVisible())
        adjustSize(); // the columns share the list's width
    // At least 240 pixels are shared out, two thirds to the label and one third to the line: a
    // width of 300 gives 200 and 100.
    const int width = qMax(240, m_pList->viewport()->width());
    // Column 0 has no width and no heading; OnFindAll writes its texts to columns 1 and 2.
    m_pList->InsertColumn(0, QString(), LVCFMT_LEFT, 0);
    m_pList->InsertColumn(1, LoadString(texts.label), LVCFMT_LEFT, width * 2 / 3);
    m_pList->InsertColumn(2, LoadString(texts.line), LVCFMT_LEFT, width / 3);
    // These states fit contact mode, the value m_nMode starts with; OnModeChanged swaps them
    // afterwards.
    EnableDlgItem(IDC_SYMBOL, false);
    EnableDlgItem(IDC_KEY, true);
    GetDlgItem(IDC_KEY)->setFocus();
    // By the dialog convention FALSE says that the focus was already placed here.
    return FALSE;
}

void CFindDlg::ShowFocused()
{
    ShowWindow(true);
    UserPresence::Activate(this);
    QWidget* key = GetDlgItem(IDC_KEY);
    (key->isEnabled() ? key : GetDlgItem(IDC_SYMBOL))->setFocus();
}

// The members are only as fresh as the last UpdateData(TRUE). Both search commands call it first,
// and FindNext works with what it left.
void CFindDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Radio(pDX, IDC_MODE_CONTACT, m_nMode);
    DDX_Radio(pDX, IDC_UP, m_nDirection);
    DDX_Text(pDX, IDC_KEY, m_strKey);
    DDX_Text(pDX, IDC_SYMBOL, m_strSymbol);
}

void CFindDlg::OnModeChanged()
{
    const bool symbol = IsDlgButtonChecked(IDC_MODE_SYMBOL);
    EnableDlgItem(IDC_KEY, !symbol);
    EnableDlgItem(IDC_SYMBOL, symbol);
}

// Contact mode gives exactly one target, even for an empty field. Symbol mode gives none without a
// program or its notes, and callers must expect that.
std::vector<QByteArray> CFindDlg::BuildTargets() const
{
    if (m_nMode == 0)
        return {LadderSearch::NormalizeKey(m_strKey)};
    const LadderProgram* doc = m_pView->GetDocument();
    if (!doc || !doc->m_pElemNote)
        return {};
    return LadderSearch::SymbolTargets(*doc->m_pElemNote, m_strSymbol);
}

// Uses m_Targets and m_nDirection as the last search left them, so it can be called again to step
// on without reading the controls.
bool CFindDlg::FindNext()
{
    const LadderProgram* doc = m_pView->GetDocument();
    int column = 0;
    int row = 0;
    const bool marked = m_pView->FindCursor(&column, &row);
    // Without a cursor there is nothing to go up from, so that direction fails; downward the
    // search starts at the first cell.
    if (!doc || (!marked && m_nDirection == LadderSearch::Up))
        return false;
    const LadderSearch::CellTest test = LadderSearch::MatchesAny(m_Targets);
    // The search starts one cell beyond the cursor, or it would find the match it stands on again.
    // CellBefore and CellAfter take the row first, while FindCursor and ShowCursorAt take the
    // column first.
    const std::optional<LadderCell> found
        = m_nDirection == LadderSearch::Up
              ? LadderSearch::SearchBackward(*doc, LadderSearch::CellBefore(row, column), test)
              : LadderSearch::SearchForward(*doc, marked ? LadderSearch::CellAfter(row, column) : LadderCell {}, test);
    if (!found)
        return false;
    m_pView->ShowCursorAt(found->Column(), found->row);
    return true;
}

void CFindDlg::OnFindNext()
{
    UpdateData(TRUE);
    m_pList->DeleteAllItems();
    m_Results.clear();
    m_Targets = BuildTargets();
    // No targets and no match end in the same message.
    if (!m_Targets.empty() && FindNext())
        return;
    ShowNotFound(m_nMode == 0 ? m_strKey : m_strSymbol, m_pView->Settings().search.blanksOnNext);
}

void CFindDlg::OnFindAll()
{
    UpdateData(TRUE);
    m_pList->DeleteAllItems();
    m_Results.clear();
    // The targets stay local, so listing matches does not replace the m_Targets that FindNext
    // steps with.
    const std::vector<QByteArray> targets = BuildTargets();
    const QByteArray key = LadderSearch::NormalizeKey(m_strKey);
    const LadderProgram* doc = m_pView->GetDocument();
    // A blank contact key would ask for empty cells; it ends here with the list emptied and no
    // message.
    if ((m_nMode == 0 && key == "  ") || !doc)
        return;
    LadderSearch::SearchForward(*doc, LadderCell {}, [&](const LadderCell& cell, const LadderLine& line) {
        // A cell gets one row per target it matches, so it can be listed more than once.
        for (const QByteArray& target : targets) {
            if (!LadderSearch::Matches(line, cell.slot, target))
                continue;
            QString text = QString::fromLatin1(target);
            // The number of a D element carries nothing, so D00 is listed as D and two blanks.
            if (target == "D00" || target == "d00")
                text = text.left(1) + QStringLiteral("  ");
            const int item = m_pList->InsertItem(m_pList->GetItemCount(), QString());
            m_pList->SetItemText(item, 1, text);
            // Rows count from 0 in the program and from 1 on screen, with at least three digits:
            // row 4 reads 005.
            m_pList->SetItemText(item, 2, QString::asprintf("%.3d", cell.row + 1));
            for (int column = 0; column < m_pList->GetColumnCount(); ++column)
                m_pList->item(item, column)->setTextAlignment(Qt::AlignCenter);
            // Pushed once per inserted row and in the same order, which keeps row and result
            // indexes equal.
            m_Results.push_back(cell);
        }
        return false; // every cell
    });
    if (m_Results.empty())
        ShowNotFound(m_nMode == 0 ? QString::fromLatin1(key) : m_strSymbol, true);
}

// With blanks set, the searched text stands between single spaces; without, the three parts are
// joined directly. DoModal returns only when the message is closed.
void CFindDlg::ShowNotFound(const QString& what, bool blanks)
{
    const LadderSearchTexts& texts = m_pView->Settings().search;
    const QString blank = blanks ? QStringLiteral(" ") : QString();
    CErrorDlg message(this, m_pView->Settings().errorDialog);
    message.m_strCaption = LoadString(texts.caption);
    message.m_strText = LoadString(m_nMode == 0 ? texts.contact : texts.symbol) + blank + what + blank
                        + LoadString(texts.notFound);
    message.DoModal();
}

void CFindDlg::OnResultClick(const QPoint& point)
{
    const int item = m_pList->HitTestEx(point);
    // The press may have hit no row, which gives a negative index.
    if (item < 0 || item >= int(m_Results.size()))
        return;
    m_pList->SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
    const LadderCell& cell = m_Results[size_t(item)];
    m_pView->ShowCursorAt(cell.Column(), cell.row);
}
