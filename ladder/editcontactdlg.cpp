/*
 * Turns a four-byte contact cell into dialog controls and back. OnInitDialog decodes m_Cell into a
 * tab, a number and STR or STR NOT; OnOK encodes the controls into m_Cell again. ShowKind refills
 * the number list for a tab and is used both at opening and by OnSelchangeTab. The tab index ties
 * it together: it selects the entry of kKinds and the group title. The case of the cell's letter
 * carries the contact type, upper for open and lower for closed.
 */
#include "ladder/editcontactdlg.h"
#include "ladder/numberlisttyping.h"
#include "ladder/ladderviewcontext.h"
#include "platform/stringtable.h"
#include "platform/tabctrl.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

struct Kind {
    const char* tab;
    char letter;
    int count; // 0: no numbers; -1: the tool's input count
};
// The position here is the tab number, which is also compared with TAB_D, TAB_LINE and TAB_BLANK,
// so the order must agree with those constants.
constexpr Kind kKinds[] = {{"I", 'I', -1}, {"Q", 'Q', 2},  {"M", 'M', 15},   {"T", 'T', 8},   {"C", 'C', 8},
                           {"G", 'G', 8},  {"F", 'F', 8},  {"D", 'D', 0},    {"'-'", '-', 0}, {"' '", ' ', 0}};
constexpr int kOpenPicture = 161;
constexpr int kClosedPicture = 162;

QPixmap Picture(int id) { return QPixmap(ResourceBundle::Path(QStringLiteral("bitmap%1.png").arg(id))); }

} // namespace

CEditContactDlg::CEditContactDlg(LadderViewContext* view, QWidget* parent)
    : CDialog(IDD, parent)
    , m_pView(view)
{
    setWindowTitle(QStringLiteral("Edit Contact"));
    m_tab = AddControl(IDC_TAB, new CTabCtrl(this));
    m_tab->setMinimumSize(360, 32);
    connect(m_tab, &CTabCtrl::SelChange, this, [this] { OnSelchangeTab(); });

    auto* kind = AddControl(IDC_KIND_GROUP, new QGroupBox(QStringLiteral("Contact Number"), this));
    auto* numberRow = new QHBoxLayout(kind);
    numberRow->addWidget(AddControl(IDC_LETTER, new QLabel(this)));
    auto* list = AddControl(IDC_NUMBER, new QComboBox(this));
    list->setMinimumWidth(60);
    numberRow->addWidget(list);
    numberRow->addWidget(AddControl(IDC_RANGE, new QLabel(this)));
    numberRow->addStretch();
    m_typing = new NumberListTyping(list, "123456789ABCDEF", [this] { return HighestNumber() + 1; }, [] {});

    auto* type = new QGroupBox(QStringLiteral("Contact Type"), this);
    auto* grid = new QGridLayout(type);
    const std::pair<int, const char*> radios[] = {{IDC_STR, "STR"}, {IDC_STR_NOT, "STR NOT"}};
    const int pictures[] = {kOpenPicture, kClosedPicture};
    for (int i = 0; i < 2; ++i) {
        grid->addWidget(AddControl(radios[i].first, new QRadioButton(QString::fromLatin1(radios[i].second), this)), i, 0);
        auto* picture = new QLabel(this);
        picture->setPixmap(Picture(pictures[i]));
        grid->addWidget(picture, i, 1);
    }
    grid->setColumnStretch(2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tab);
    layout->addWidget(kind);
    layout->addWidget(type);
    layout->addLayout(AddOkCancelRow());
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int CEditContactDlg::HighestNumber() const
{
    // By the letter shown.
    const QString letter = GetDlgItemText(IDC_LETTER);
    for (const Kind& kind : kKinds)
        if (letter == QString(QChar::fromLatin1(kind.letter)) && kind.count)
            return kind.count < 0 ? m_pView->Settings().inputCount : kind.count;
    return 0;
}

// Rebuilds letter, range and number list for one tab. For M the count of 15 gives the range 01~0F
// and entries 01 to 0F; a count of 0 leaves the list empty and disabled. The callers select the
// entry afterwards.
void CEditContactDlg::ShowKind(int tab)
{
    const Kind& kind = kKinds[tab];
    const int count = kind.count < 0 ? m_pView->Settings().inputCount : kind.count;
    auto* list = Item<QComboBox>(IDC_NUMBER);
    list->clear();
    EnableDlgItem(IDC_RANGE, true);
    if (count > 0) {
        SetDlgItemText(IDC_LETTER, QString(QChar::fromLatin1(kind.letter)));
        SetDlgItemText(IDC_RANGE, QString::asprintf("01~%.2X", count));
        for (int n = 1; n <= count; ++n)
            list->addItem(QString::asprintf("%.2X", n));
    } else {
        SetDlgItemText(IDC_LETTER, tab == TAB_D ? QStringLiteral("D") : QStringLiteral(" "));
        SetDlgItemText(IDC_RANGE, QStringLiteral(" "));
        EnableDlgItem(IDC_RANGE, tab != TAB_D);
    }
    list->setEnabled(count > 0);
    // The titles are consecutive string ids in the order of kKinds.
    SetDlgItemText(IDC_KIND_GROUP, LoadString(m_pView->Settings().editTexts.kindTitles + unsigned(tab)));
}

BOOL CEditContactDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int tab = 0; tab < int(std::size(kKinds)); ++tab)
        m_tab->InsertItem(tab, QString::fromLatin1(kKinds[tab].tab));
    const char letter = char(m_Cell[0]);
    // The cast is needed because std::toupper is undefined for a negative char.
    const char upper = char(std::toupper(static_cast<unsigned char>(letter)));
    int tab = TAB_BLANK;
    // A letter that matches nothing leaves the blank tab chosen. A '-' has no other case and finds
    // the line tab.
    for (int k = 0; k <= TAB_LINE; ++k)
        if (kKinds[k].letter == upper)
            tab = k;
    m_tab->SetCurSel(tab);
    ShowKind(tab);
    if (auto* list = Item<QComboBox>(IDC_NUMBER); list->count() > 0) {
        // A number the kind does not have (a damaged slot) shows the first.
        const int index = SlotNumber(m_Cell[1], m_Cell[2]) - 1;
        list->setCurrentIndex(index >= 0 && index < list->count() ? index : 0);
    }
    const bool isLetter = std::isalpha(static_cast<unsigned char>(letter));
    // A cell starting with m, 0, C thus opens tab M at entry 0C with STR NOT checked.
    const bool closed = isLetter && std::islower(static_cast<unsigned char>(letter));
    EnableDlgItem(IDC_STR, isLetter);
    EnableDlgItem(IDC_STR_NOT, isLetter);
    // Holding Shift also selects STR NOT, even for a cell stored as open.
    CheckDlgButton(closed || m_pView->ShiftHeld() ? IDC_STR_NOT : IDC_STR, 1);
    return TRUE;
}

void CEditContactDlg::OnSelchangeTab()
{
    const int tab = m_tab->GetCurSel();
    if (tab < 0 || tab >= int(std::size(kKinds)))
        return;
    ShowKind(tab);
    if (auto* list = Item<QComboBox>(IDC_NUMBER); list->count() > 0)
        list->setCurrentIndex(0);
    // D counts as an element: it has no number but can still be open or closed.
    const bool element = tab < TAB_LINE;
    EnableDlgItem(IDC_STR, element);
    EnableDlgItem(IDC_STR_NOT, element);
    CheckDlgButton(IDC_STR, 1);
}

void CEditContactDlg::OnOK()
{
    m_bOpen = IsDlgButtonChecked(IDC_STR) ? 1 : 0;
    const int tab = m_tab->GetCurSel();
    const int number = Item<QComboBox>(IDC_NUMBER)->currentIndex() + 1;
    // An empty list has index -1 and gives 00 here; the line, blank and D cases do not use these
    // digits.
    const QByteArray digits = QByteArray::number(number, 16).toUpper().rightJustified(2, '0');
    if (tab == TAB_LINE) {
        m_Cell = {'-', '-', '-', '-'};
    } else if (tab == TAB_BLANK || tab < 0) {
        m_Cell = {' ', ' ', ' ', 0};
    } else {
        const char letter = kKinds[tab].letter;
        // The inverse of OnInitDialog: entry 0C of M is stored as M, 0, C, '-' when open, and with
        // m in place of M when closed.
        m_Cell[0] = BYTE(m_bOpen ? letter : std::tolower(letter));
        // A differential contact has no number.
        m_Cell[1] = tab == TAB_D ? '0' : BYTE(digits[0]);
        m_Cell[2] = tab == TAB_D ? '0' : BYTE(digits[1]);
        m_Cell[3] = '-';
    }
    EndDialog(IDOK);
}
