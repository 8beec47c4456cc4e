#include "common/messagedlg.h"

#include "platform/messagebox.h"

#include <QPainter>
#include <QPushButton>

namespace {
QString Lines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

void PaintMessage(QWidget* dialog, const QRect& rect, const QString& text)
{
    QPainter painter(dialog);
    painter.setFont(MessageFont());
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop, Lines(text));
}
} // namespace

bool AskOkCancel(const QString& text)
{
    CMessageDlg dialog;
    dialog.m_strText = text;
    return dialog.DoModal() == IDOK;
}

QFont MessageFont()
{
    QFont font(QStringLiteral("Courier New"), 9);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

QSize MessageTextSize(const QString& text)
{
    const QFontMetrics metrics(MessageFont());
    return metrics.boundingRect(QRect(0, 0, 10, 10), Qt::AlignLeft | Qt::AlignTop, Lines(text)).size();
}

// Qt's geometry is the client area; the window frame belongs to the window
// manager, so the non-client height of the sizing rule is 0 here.

CErrorDlg::CErrorDlg(QWidget* parent, int templateId)
    : CDialog(templateId, parent)
{
    m_button = AddButton(IDCANCEL, StandardButtonText("OK"), true);
}

BOOL CErrorDlg::OnInitDialog()
{
    m_strText = WithMessageNote(m_strText);
    // Each opening starts from the template, as a new window would.
    setWindowTitle(QStringLiteral("Error"));
    SetTemplate(QStringLiteral("Tahoma"), 10, 101, 38);
    m_button->setGeometry(MapDialogRect(33, 23, 27, 14));
    CDialog::OnInitDialog();
    if (!m_strCaption.isEmpty())
        setWindowTitle(m_strCaption);
    int w = width(), h = height();
    const QRect button = m_button->geometry();
    const int room = button.top() - 20;
    const int gap = h - (button.top() + button.height());
    const QSize text = MessageTextSize(m_strText);
    if (w < text.width() + 40)
        w = text.width() + 40;
    if (text.height() > room)
        h += text.height() - room;
    setFixedSize(w, h);
    m_button->move(w / 2 - button.width() / 2, h - button.height() - gap);
    m_textRect = QRect(20, 10, text.width(), text.height());
    return TRUE;
}

void CErrorDlg::paintEvent(QPaintEvent*) { PaintMessage(this, m_textRect, m_strText); }

CMessageDlg::CMessageDlg(QWidget* parent)
    : CDialog(775, parent)
{
    setWindowTitle(QStringLiteral("Message"));
    m_okButton = AddButton(IDOK, StandardButtonText("OK"), true);
    m_cancelButton = AddButton(IDCANCEL, StandardButtonText("Cancel"));
}

BOOL CMessageDlg::OnInitDialog()
{
    SetTemplate(QStringLiteral("Tahoma"), 10, 88, 42);
    m_okButton->setGeometry(MapDialogRect(14, 25, 26, 14));
    m_cancelButton->setGeometry(MapDialogRect(50, 25, 26, 14));
    CDialog::OnInitDialog();
    int w = width(), h = height();
    const QRect ok = m_okButton->geometry();
    const QRect cancel = m_cancelButton->geometry();
    const int gap = h - (cancel.top() + cancel.height());
    const int room = ok.top() - 20;
    const QSize text = MessageTextSize(m_strText);
    int grow = 0;
    if (w < text.width() + 20) {
        grow = text.width() + 20 - w;
        w = text.width() + 20;
    }
    if (text.height() > room)
        h += text.height() - room;
    setFixedSize(w, h);
    m_cancelButton->move(grow / 2 + cancel.left(), h - cancel.height() - gap);
    m_okButton->move(grow / 2 + ok.left(), h - ok.height() - gap);
    m_textRect = QRect(10, 10, text.width(), text.height());
    return TRUE;
}

void CMessageDlg::paintEvent(QPaintEvent*) { PaintMessage(this, m_textRect, m_strText); }
