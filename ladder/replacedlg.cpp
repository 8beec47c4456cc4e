/*
 * Finds ladder elements that match one text and replaces them with another, in a window that stays
 * open between uses. PrepareTexts reads and checks both texts, FindNextIn puts the match into
 * m_Found and the cursor on it, and ReplaceFound works on that cell. Next/OK does this for one
 * match; All asks once and then loops over the matches, remembering the cells it has handled.
 * ReplaceFound only changes the program, so its callers must run FinishChanges afterwards to
 * record the undo step and the modified flag.
 */
#include "ladder/replacedlg.h"
#include "common/messagedlg.h"
#include "ladder/ladderviewcontext.h"
#include "ladder/replaceengine.h"
#include "platform/dataexchange.h"
#include "platform/stringtable.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using LadderReplace::Outcome;

namespace {
// The slot of a line's coil; a cell in another slot is treated as a contact.
constexpr int kCoil = 3;
const QString kSixBlanks = QStringLiteral("      ");

// A resource text with its "%s" places filled in order.
QString FillPlaces(QString format, std::initializer_list<QString> texts)
{
    qsizetype from = 0;
    for (const QString& text : texts) {
        const qsizetype at = format.indexOf(QStringLiteral("%s"), from);
        if (at < 0)
            break;
        format.replace(at, 2, text);
        // The search goes on behind the inserted text, so a "%s" typed by the user is not taken
        // for the next place. Texts without a place are dropped, and places without a text stay.
        from = at + text.size();
    }
    return format;
}
} // namespace

CReplaceDlg::CReplaceDlg(LadderViewContext* view, QWidget* parent)
    : CDialog(view->Settings().replaceDialog, parent)
    , m_pView(view)
{
    // Captions are read once, here; a later SetView changes the view worked on but not the
    // wording.
    const ReplaceDialogCaptions& captions = view->Settings().replaceCaptions;
    setWindowTitle(captions.title);
    auto* replace = new QGroupBox(captions.title, this);
    auto* form = new QFormLayout(replace);
    for (const auto& [id, label] : {std::pair {IDC_FIND, &captions.find}, std::pair {IDC_NEW, &captions.replacement}}) {
        auto* edit = AddControl(id, new QLineEdit(replace));
        edit->setMaxLength(4);
        form->addRow(*label, edit);
    }
    auto* direction = new QGroupBox(captions.direction, this);
    auto* directionRow = new QHBoxLayout(direction);
    directionRow->addWidget(AddControl(IDC_UP, new QRadioButton(captions.up, direction)));
    directionRow->addWidget(AddControl(IDC_DOWN, new QRadioButton(captions.down, direction)));
    directionRow->addWidget(AddControl(IDC_ALL_RANGE, new QRadioButton(captions.allRange, direction)));
    SetRadioGroup({IDC_UP, IDC_DOWN, IDC_ALL_RANGE});

    auto* buttons = new QVBoxLayout;
    // Next carries IDOK and so runs OnOK, which searches on instead of closing the window.
    buttons->addWidget(AddButton(IDOK, captions.next, true));
    buttons->addWidget(AddButton(IDC_REPLACE_ALL, captions.all));
    buttons->addWidget(AddButton(IDCANCEL, captions.quit));
    buttons->addStretch();
    OnButton(IDC_REPLACE_ALL, [this] { OnReplaceAll(); });

    auto* options = new QVBoxLayout;
    options->addWidget(replace);
    options->addWidget(direction);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(options);
    layout->addLayout(buttons);
}

void CReplaceDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_FIND, m_strFind);
    DDX_Text(pDX, IDC_NEW, m_strNew);
    // The member receives the chosen button's position in the group. It is compared with
    // LadderSearch's Up, Down and AllRange, so the group's order must agree with those values.
    DDX_Radio(pDX, IDC_UP, m_nDirection);
}

int CReplaceDlg::ValidateElement(QByteArray& text) const
{
    return LadderReplace::ValidateElement(text, m_pView->Settings().inputCount);
}

bool CReplaceDlg::PrepareTexts(QByteArray* find, QByteArray* replacement, bool all)
{
    // No editing while the simulator or the monitor runs the program.
    if (m_pView->IsRunning())
        return false;
    // The members keep what the user typed, for the messages; the two byte arrays go through
    // validation and are what the search and the replacement use.
    UpdateData(TRUE);
    *find = m_strFind.toLatin1();
    *replacement = m_strNew.toLatin1();
    const LadderSearchTexts& texts = m_pView->Settings().search;
    const QString input = LoadString(texts.input);
    const QString dataError = LoadString(texts.dataError);
    const QString caption = input + LoadString(texts.cannotFind) + dataError;
    if (ValidateElement(*find) != LadderReplace::kValid) {
        // Only Next's complaint about the find text can take the extra blanks; All's, and the one
        // about the new element below, go without.
        const QString blank = !all && texts.blanksOnNext ? QStringLiteral(" ") : QString();
        ShowError(input + blank + LoadString(texts.cannotFind) + dataError,
                  kSixBlanks + input + blank + m_strFind + blank + dataError + kSixBlanks);
        return false;
    }
    if (LadderReplace::ValidateNewElement(*replacement, m_pView->Settings().inputCount) != LadderReplace::kValid) {
        ShowError(caption, kSixBlanks + input + m_strNew + dataError + kSixBlanks);
        return false;
    }
    return true;
}

bool CReplaceDlg::FindNext(const QByteArray& text) { return FindNextIn(m_nDirection, text); }

bool CReplaceDlg::FindNextIn(int direction, const QByteArray& text, const std::set<LadderCell>& skip)
{
    const LadderProgram* doc = m_pView->GetDocument();
    int column = 0;
    int row = 0;
    const bool marked = m_pView->FindCursor(&column, &row);
    // Up needs a marked cursor, because it starts from the cell before it. The other directions go
    // on without one.
    if (!doc || (!marked && direction == LadderSearch::Up))
        return false;
    // Skipped cells count as no match, which lets All pass over those it has already tried.
    const LadderSearch::CellTest test = [&text, &skip](const LadderCell& cell, const LadderLine& line) {
        return LadderSearch::Matches(line, cell.slot, text) && !skip.contains(cell);
    };
    const LadderCell own = LadderSearch::CellAt(row, column);
    std::optional<LadderCell> found;
    if (direction == LadderSearch::Up) {
        found = LadderSearch::SearchBackward(*doc, LadderSearch::CellBefore(row, column), test);
    } else {
        found = LadderSearch::SearchForward(*doc, own, test);
        // All range wraps round: with no match from the cursor on, a second search starts at the
        // first cell and is bounded by the cursor's own.
        if (!found && direction == LadderSearch::AllRange)
            found = LadderSearch::SearchForward(*doc, LadderCell {}, test, own);
    }
    // A failed search leaves m_Found and the cursor as they were.
    if (!found)
        return false;
    m_Found = found;
    m_pView->ShowCursorAt(found->Column(), found->row);
    return true;
}

void CReplaceDlg::AdvanceCursor(int n)
{
    int column = 0;
    int row = 0;
    if (!m_pView->FindCursor(&column, &row))
        return;
    // A row has seven columns. From column 5, two steps give 7: column 0 of the next row; from
    // column 2 they give column 4 of the same row.
    m_pView->SetCursor((column + n) % 7, row + (column + n) / 7);
    m_pView->InvalidateLadder();
}

CReplaceDlg::Step CReplaceDlg::ReplaceFound(const QByteArray& find, const QByteArray& replacement, bool all,
                                            int direction)
{
    LadderProgram* doc = m_pView->GetDocument();
    if (!doc || !m_Found)
        return Step::Stop;
    const LadderCell cell = *m_Found;
    const Outcome outcome = LadderReplace::ReplaceCell(*doc, cell, replacement);
    if (outcome == Outcome::Replaced) {
        // The cursor stays on the replaced cell. A caller that still needs the cell must copy it
        // before this call.
        m_Found.reset();
        return Step::Replaced;
    }
    m_pView->InvalidateLadder();
    const bool blockOnContact = LadderReplace::IsBlock(replacement) && cell.slot != kCoil;
    // "Next/OK" names the checked texts where a block meets a contact or a
    // coil is doubled; "All" always the typed ones.
    const bool normalized = !all && (blockOnContact || outcome == Outcome::DoubleCoil);
    const LadderSearchTexts& texts = m_pView->Settings().search;
    QString question = normalized ? Texts(texts.refused, QString::fromLatin1(find), QString::fromLatin1(replacement))
                                  : Texts(texts.refused, m_strFind, m_strNew);
    if (outcome == Outcome::DoubleCoil)
        question += QStringLiteral("\r\n") + FillPlaces(LoadString(texts.reused), {QString::fromLatin1(replacement)});
    const bool goOn = Ask(question);
    // Cancel ends the run. So does a doubled coil under All when the new element is a block, even
    // after OK; with other elements OK goes on to the next match.
    if (!goOn || (outcome == Outcome::DoubleCoil && all && LadderReplace::IsBlock(replacement)))
        return Step::Stop;
    // Up searches start before the cursor: it stays on the refused cell.
    if (direction != LadderSearch::Up)
        AdvanceCursor(cell.slot == kCoil ? 1 : 2);
    return Step::Refused;
}

void CReplaceDlg::OnOK()
{
    QByteArray find;
    QByteArray replacement;
    if (!PrepareTexts(&find, &replacement, false))
        return;
    const LadderSearchTexts& texts = m_pView->Settings().search;
    // The match is found and shown before the question, so the user sees which cell is meant.
    if (!FindNext(find)) {
        const QString blank = texts.blanksOnNext ? QStringLiteral(" ") : QString();
        ShowError(LoadString(texts.caption),
                  LoadString(texts.contact) + blank + m_strFind + blank + LoadString(texts.notFound));
        return;
    }
    if (!Ask(Texts(texts.confirm, m_strFind, m_strNew))) {
        // After a No, forward searches would meet the same cell again, so the cursor moves on: one
        // column from a coil, two from a contact. Up already starts before the cursor.
        if (m_nDirection != LadderSearch::Up)
            AdvanceCursor(m_Found->slot == kCoil ? 1 : 2);
        return;
    }
    // Refused and Stop push no undo step.
    if (ReplaceFound(find, replacement, false, m_nDirection) == Step::Replaced)
        FinishChanges();
}

void CReplaceDlg::OnReplaceAll()
{
    QByteArray find;
    QByteArray replacement;
    if (!PrepareTexts(&find, &replacement, true))
        return;
    const LadderSearchTexts& texts = m_pView->Settings().search;
    // All range is a run down, then up from where the cursor then stands.
    std::vector<int> passes {m_nDirection};
    if (m_nDirection == LadderSearch::AllRange)
        passes = {LadderSearch::Down, LadderSearch::Up};
    std::set<LadderCell> handled;
    size_t pass = 0;
    // `pass` keeps its value between calls: it names the direction that gave the current match,
    // which ReplaceFound needs below, and a finished direction is not taken up again. With the
    // cursor in row 5 and matches in rows 2, 6 and 8, the run down takes 6 and 8, then the run up
    // passes over 6 and takes 2.
    const auto next = [&] {
        for (; pass < passes.size(); ++pass) {
            if (FindNextIn(passes[pass], find, handled))
                return true;
        }
        return false;
    };
    if (!next()) {
        ShowError(LoadString(texts.caption), LoadString(texts.contact) + m_strFind + LoadString(texts.notFound));
        return;
    }
    // Asked once for the whole run, with the first match already shown; later questions come only
    // from refusals.
    if (!Ask(Texts(texts.confirm, m_strFind, m_strNew)))
        return;
    bool replaced = false;
    do {
        // Noted before ReplaceFound, which clears m_Found on success. Refused cells are noted as
        // well, so each cell is tried once. Without this, replacing an element by itself would
        // find the same cell for ever.
        handled.insert(*m_Found);
        const Step step = ReplaceFound(find, replacement, true, passes[pass]);
        if (step == Step::Stop)
            break;
        replaced |= step == Step::Replaced;
    } while (next());
    // Replacements made before a Stop remain, so they are recorded too, and the whole run makes a
    // single undo step.
    if (replaced)
        FinishChanges();
}

void CReplaceDlg::FinishChanges()
{
    // The used-element marks are renewed first, then the undo step is pushed, with the change
    // already made.
    m_pView->RefreshUsedElements();
    m_pView->PushUndo();
    m_pView->Host()->SetDocumentModified();
    m_pView->InvalidateLadder();
}

void CReplaceDlg::ShowError(const QString& caption, const QString& text)
{
    CErrorDlg message(this, m_pView->Settings().errorDialog);
    message.m_strCaption = caption;
    message.m_strText = text;
    message.DoModal();
}

bool CReplaceDlg::Ask(const QString& text)
{
    CMessageDlg question(this);
    question.m_strText = text;
    // Closing the question in some way other than OK counts as No, which for a refusal means stop.
    return question.DoModal() == IDOK;
}

QString CReplaceDlg::Texts(unsigned format, const QString& find, const QString& replacement) const
{
    return FillPlaces(LoadString(format), {find, replacement});
}
