/*
 * Runs the symbol window as a working copy of one element type's symbols. ShowType builds the
 * columns and fills the list, edits then change only the list's cells, and ApplyEdits writes the
 * rows to the symbol table. The rows shown must belong to m_nType whenever ApplyEdits runs, since
 * it stores them under that type; a change of type therefore stores first and switches afterwards.
 * A timer refreshes the used marks, or the on/off column while the view is running.
 */
#include "ladder/symboldlg.h"
#include "ladder/ladderviewcontext.h"
#include "ladder/symbollistctrl.h"
#include "platform/stringtable.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Row r of a type shows the state at states + r: the 15 rows of M take entries 10 to 24, and T
// follows at 25.
struct TypeRows {
    const char* letters;
    int rows;   // 0: the tool's input count
    int states; // first entry in the view's element states; -1: none shown
};
// By ESymbolType - 1.
constexpr TypeRows kTypes[] = {{"I", 0, 0},   {"Q", 2, 8},   {"M", 15, 10}, {"T", 8, 25},  {"C", 8, 33},
                               {"G", 8, 41},  {"F", 8, 49},  {"AS", 4, -1}, {"MD", 4, -1}};

// Types count from 1 and the table from 0. The bound keeps an out-of-range type inside the table,
// so the 9 must match its number of rows.
const TypeRows& RowsOf(ESymbolType type) { return kTypes[qBound(1, int(type), 9) - 1]; }

// number is the zero-based row, and the name counts from 1 in two hex digits: row 14 of M is
// "M0F". ApplyEdits turns the label back into the row, so the two must change together.
QString ElementName(ESymbolType type, int number)
{
    return QString::fromLatin1(RowsOf(type).letters) + QString::asprintf("%.2X", number + 1);
}
} // namespace

CSymbolDlg::CSymbolDlg(LadderViewContext* view, QWidget* parent)
    : CDialog(view->Settings().symbolDialog, parent)
    , m_pView(view)
{
    const SymbolDialogCaptions& captions = view->Settings().symbolCaptions;
    setWindowTitle(captions.title);
    m_pCombo = AddControl(IDC_TYPE, new QComboBox(this));
    connect(m_pCombo, &QComboBox::currentIndexChanged, this, [this] { OnSelchangeType(); });
    m_pList = AddControl(IDC_LIST, new CSymbolListCtrl(this));
    m_pList->setMinimumSize(580, 300);
    m_pList->SetEditLimit(kMaxSymbol);
    connect(m_pList, &CSymbolListCtrl::LeftButtonDown, this, [this](const QPoint& point) { OnListButtonDown(point); });
    // However a box closes, by key, by scrolling or by loss of focus, the edited row is forgotten
    // here.
    connect(m_pList, &CSymbolListCtrl::EditClosed, this, [this] { m_nEditRow = -1; });

    auto* display = new QGroupBox(captions.display, this);
    auto* displayRow = new QHBoxLayout(display);
    // The buttons share the group box as parent, which makes Qt treat them as one exclusive set.
    for (const auto& [id, text] : {std::pair {IDC_SHOW_NAMES, &captions.names}, std::pair {IDC_SHOW_SYMBOLS, &captions.symbols},
                                   std::pair {IDC_SHOW_BOTH, &captions.both}})
        displayRow->addWidget(AddControl(id, new QRadioButton(*text, display)));
    AddButton(IDC_APPLY, StandardButtonText("OK"));
    OnButton(IDC_APPLY, [this] { OnApply(); });

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(captions.type, this));
    top->addWidget(m_pCombo);
    top->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(display);
    bottom->addStretch();
    bottom->addWidget(GetDlgItem(IDC_APPLY));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_pList);
    layout->addLayout(bottom);
}

int CSymbolDlg::RowCount(ESymbolType type) const
{
    const int rows = RowsOf(type).rows;
    return rows ? rows : m_pView->Settings().inputCount;
}

void CSymbolDlg::ShowType()
{
    {
        // Adding the first item moves the combo to index 0. Unblocked, that would look like a
        // choice of type, and OnSelchangeType could store the previous showing's rows under the
        // type just set.
        const QSignalBlocker block(m_pCombo);
        m_pCombo->clear();
        for (const TypeRows& type : kTypes)
            m_pCombo->addItem(QString::fromLatin1(type.letters));
    }
    // Closing a box writes its text into its cell, so it has to come before the rows are deleted.
    m_pList->CloseEdit();
    m_pList->DeleteAllItems();
    m_pList->setColumnCount(0);
    m_pList->SetExtendedStyle(LVS_EX_GRIDLINES);
    m_pList->SetPaintMode(2);
    const LadderSymbolTexts& texts = m_pView->Settings().symbolTexts;
    if (!isVisible())
        adjustSize(); // the columns share the list's width
    const int width = qMax(400, m_pList->viewport()->width());
    // The status column fits its head; the symbols take what the others
    // leave of the list (two fifths of it at most).
    const QString status = LoadString(texts.status);
    // With a list 600 wide and a status column of 60, label and used take 120 each; 300 would be
    // left for the symbols, which the cap reduces to 240. With a status column of 150 they get the
    // remaining 210.
    const int statusWidth = m_pList->horizontalHeader()->fontMetrics().horizontalAdvance(status) + 16;
    m_pList->InsertColumn(ColHidden, QString(), LVCFMT_LEFT, 0);
    m_pList->InsertColumn(ColLabel, LoadString(texts.label), LVCFMT_LEFT, width / 5);
    m_pList->InsertColumn(ColSymbol, LoadString(texts.symbol), LVCFMT_LEFT,
                          qBound(width / 5, width - 2 * (width / 5) - statusWidth, width * 2 / 5));
    m_pList->InsertColumn(ColUsed, LoadString(texts.used), LVCFMT_LEFT, width / 5);
    m_pList->InsertColumn(ColStatus, status, LVCFMT_LEFT, statusWidth);

    const bool both = m_pView->ShowsElementNames() && m_pView->ShowsSymbols();
    // The symbols button also stands for a view that shows neither text.
    CheckDlgButton(both ? IDC_SHOW_BOTH : m_pView->ShowsElementNames() ? IDC_SHOW_NAMES : IDC_SHOW_SYMBOLS, 1);
    // Set before the combo moves, so that OnSelchangeType later compares a choice with the type on
    // display.
    m_nLastIndex = int(m_nType) - 1;
    {
        const QSignalBlocker block(m_pCombo);
        m_pCombo->setCurrentIndex(m_nLastIndex);
    }
    FillList(m_nType);
    SetTimer(kTimer, kTimerMs);
}

// type must equal m_nType, because MarkUsed works out the used elements from the member.
void CSymbolDlg::FillList(ESymbolType type)
{
    m_pList->SetRedraw(FALSE);
    m_pList->DeleteAllItems();
    const int rows = RowCount(type);
    for (int row = 0; row < rows; ++row) {
        m_pList->InsertItem(row, QString());
        m_pList->SetItemText(row, ColLabel, ElementName(type, row));
    }
    if (const CSymbolList* list = m_pNotes ? m_pNotes->FindList(type) : nullptr) {
        for (const SymbolEntry& entry : list->Entries()) {
            // An entry's number is its zero-based row; symbols numbered beyond the tool's rows are
            // not shown.
            if (entry.number >= 0 && entry.number < rows)
                m_pList->SetItemText(entry.number, ColSymbol, entry.text);
        }
    }
    MarkUsed(true);
    m_pList->SetRedraw(TRUE);
}

// Scans each program line by fixed columns: contacts have their letter at 0, 4 and 8 with two
// digits after it, and the coil has its kind at 12, letter at 13 and digits at 14 and 15. A coil
// digit pair for T08 marks index 7.
std::vector<bool> CSymbolDlg::UsedElements(const LadderProgram& program, ESymbolType type) const
{
    std::vector<bool> used(size_t(RowCount(type)), false);
    const auto mark = [&used](int number) {
        // Drops numbers that have no row, such as the -1 of a number 0 or the timer after the last
        // one.
        if (number >= 0 && number < int(used.size()))
            used[size_t(number)] = true;
    };
    const char letter = RowsOf(type).letters[0];
    for (const LadderLine& line : program.m_Program) {
        if (type == SYM_AS || type == SYM_MD) {
            const QByteArray block = RowsOf(type).letters;
            // A block's two letters fill the kind and letter columns. MD thus has D at 13 and is
            // not mistaken for an M relay coil below.
            if (line[12] == BYTE(block[0]) && line[13] == BYTE(block[1]))
                mark(SlotNumber(line[14], line[15]) - 1);
            continue;
        }
        // Either case of the letter counts for a contact, while a coil is matched by its capital
        // only.
        for (int at : {0, 4, 8}) {
            if (line[size_t(at)] != BYTE(letter) && line[size_t(at)] != BYTE(QChar(letter).toLower().toLatin1()))
                continue;
            // An input's number is its low digit alone.
            mark(type == SYM_I ? HexDigitValue(char(line[size_t(at + 2)])) - 1
                               : SlotNumber(line[size_t(at + 1)], line[size_t(at + 2)]) - 1);
        }
        if (type != SYM_I && line[13] == BYTE(letter)) {
            const int number = SlotNumber(line[14], line[15]) - 1;
            mark(number);
            // A pulse timer runs the next timer too.
            if (type == SYM_T && line[12] == kCoilPulse)
                mark(number + 1);
        }
    }
    return used;
}

// With refill false, stars are added but not taken away; an element that leaves the program keeps
// its star until the next FillList.
void CSymbolDlg::MarkUsed(bool refill)
{
    const LadderProgram* doc = m_pView->GetDocument();
    if (!doc)
        return;
    const std::vector<bool> used = UsedElements(*doc, m_nType);
    for (int row = 0; row < int(used.size()) && row < m_pList->GetItemCount(); ++row) {
        if (used[size_t(row)])
            m_pList->SetItemText(row, ColUsed, QStringLiteral("*"));
        else if (refill)
            m_pList->SetItemText(row, ColUsed, QString());
    }
}

void CSymbolDlg::ApplyEdits()
{
    // Brings the text of an open box into its cell before the cells are read.
    m_pList->CloseEdit();
    m_pView->Host()->SetDocumentModified();
    if (!m_pNotes)
        return;
    CSymbolList* list = m_pNotes->FindList(m_nType);
    if (!list)
        list = m_pNotes->AddList(m_nType);
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const QString symbol = m_pList->GetItemText(row, ColSymbol).trimmed();
        bool ok = false;
        // The label gives the number: "M0F" ends in 0F, 15, and is stored as 14, the row FillList
        // puts it in.
        const int number = m_pList->GetItemText(row, ColLabel).right(2).toInt(&ok, 16) - 1;
        if (!ok)
            continue;
        if (symbol.isEmpty())
            list->RemoveSymbol(number);
        else
            list->SetSymbol(number, symbol);
    }
}

void CSymbolDlg::OnSelchangeType()
{
    const int index = m_pCombo->currentIndex();
    if (index < 0 || index == m_nLastIndex)
        return;
    // Must come before m_nType changes, as the rows still belong to the old type.
    ApplyEdits();
    m_nLastIndex = index;
    m_nType = ESymbolType(index + 1);
    FillList(m_nType);
    m_nEditRow = -1;
}

void CSymbolDlg::OnApply()
{
    ApplyEdits();
    const bool both = IsDlgButtonChecked(IDC_SHOW_BOTH);
    m_pView->ShowElementTexts(both || IsDlgButtonChecked(IDC_SHOW_NAMES), both || IsDlgButtonChecked(IDC_SHOW_SYMBOLS));
    m_pView->InvalidateLadder();
    ShowWindow(false);
}

void CSymbolDlg::OnCancel()
{
    // Typed symbols are dropped: the next showing fills the list again.
    ShowWindow(false);
}

void CSymbolDlg::OnListButtonDown(const QPoint& point)
{
    m_nEditRow = -1;
    int column = 0;
    const int row = m_pList->HitTestEx(point, &column);
    if (row < 0 || column != ColSymbol)
        return;
    // Opening a box first closes an earlier one, whose EditClosed signal resets m_nEditRow; the
    // new row is therefore set only after the call.
    if (m_pList->EditSubLabel(row, ColSymbol))
        m_nEditRow = row;
}

void CSymbolDlg::OnTimer(int id)
{
    if (id != kTimer)
        return;
    const int first = RowsOf(m_nType).states;
    if (m_pView->IsRunning()) {
        // AS and MD have no states to show, so the tick ends here while the view runs.
        if (first < 0)
            return;
        for (int row = 0; row < m_pList->GetItemCount(); ++row)
            m_pList->SetItemText(row, ColStatus,
                                 m_pView->States().m_ElementStates[size_t(first + row)] ? QStringLiteral("*") : QStringLiteral(" "));
    } else {
        MarkUsed(false);
    }
    // The box lies over cells whose texts may just have been rewritten, so it is repainted.
    if (CInPlaceEdit* edit = m_pList->OpenEdit())
        edit->update();
}
