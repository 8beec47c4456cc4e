/*
 * Keeps four line edits and the strings behind them in step, refusing input a comment field cannot
 * store. SetComment fills the strings, DoDataExchange moves them to and from the edits, and
 * Comment builds the stored fields again. Each edit reports a text change to OnChangeLine, which
 * accepts or reverts it.
 */
#include "ladder/editcommentsdlg.h"
#include "common/codepage.h"
#include "platform/dataexchange.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// A text fits a line when the code page holds every character and it takes
// no more than the line's bytes.
bool Fits(const QString& text)
{
    bool ok = true;
    // The limit counts bytes, so 26 two-byte characters make 52 and are refused although 51
    // single-byte ones fit.
    const QByteArray bytes = ToCodePage(text, &ok);
    return ok && bytes.size() <= CEditCommentsDlg::kMaxLineBytes;
}
} // namespace

CEditCommentsDlg::CEditCommentsDlg(QWidget* parent)
    : CDialog(IDD, parent)
{
    setWindowTitle(QStringLiteral("Edit Comments"));
    auto* form = new QFormLayout;
    for (int line = 0; line < kCommentLines; ++line) {
        auto* edit = AddControl(kLineIds[size_t(line)], new QLineEdit(this));
        edit->setMinimumWidth(420);
        connect(edit, &QLineEdit::textChanged, this, [this, line] { OnChangeLine(line); });
        form->addRow(QStringLiteral("Line %1:").arg(line + 1), edit);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(AddOkCancelRow());
}

void CEditCommentsDlg::DoDataExchange(CDataExchange* pDX)
{
    for (int line = 0; line < kCommentLines; ++line)
        DDX_Text(pDX, kLineIds[size_t(line)], m_strLine[size_t(line)]);
}

void CEditCommentsDlg::OnChangeLine(int line)
{
    const size_t i = size_t(line);
    // The old text must be saved before UpdateData reads the edits into m_strLine, or there would
    // be nothing to go back to.
    m_strPrev[i] = m_strLine[i];
    UpdateData(TRUE);
    if (Fits(m_strLine[i]))
        return;
    // Too long, or a character the file cannot hold: the line as it was.
    m_strLine[i] = m_strPrev[i];
    UpdateData(FALSE);
}

void CEditCommentsDlg::SetComment(const LadderComment& comment)
{
    for (int line = 0; line < kCommentLines; ++line)
        m_strLine[size_t(line)] = FieldText(comment[size_t(line)].data(), kCommentChars);
}

LadderComment CEditCommentsDlg::Comment() const
{
    LadderComment comment {};
    for (int line = 0; line < kCommentLines; ++line)
        SetFieldText(comment[size_t(line)].data(), kCommentChars, m_strLine[size_t(line)]);
    return comment;
}
