#include "common/messagedlg.h"

#include "platform/messagebox.h"
#include "platform/screenfit.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {
QString Lines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

// A message dialog's text, at the rectangle measured for it.
class PaintedText : public QWidget {
public:
    PaintedText(const QString& text, QWidget* parent)
        : QWidget(parent)
        , m_text(text)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Drawn as measured: wrapped at the same width.
        QPainter painter(this);
        painter.setFont(MessageFont());
        painter.drawText(QRect(0, 0, MessageWrapWidth(), height()), kTextFlags, Lines(m_text));
    }

private:
    const QString& m_text;
};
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
    return metrics.boundingRect(QRect(0, 0, MessageWrapWidth(), 10), kTextFlags, Lines(text)).size();
}

int MessageWrapWidth()
{
    // The dialog's margins and the window frame take the rest of the screen.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return std::max(200, (screen ? screen->availableGeometry().width() : 1024) - 80);
}

int CMessageTextDlg::DoModal()
{
    // The text ends with the notes of the event it is shown for; one added
    // while it shows lays the dialog out anew.
    ShownMessage shown(m_strText);
    shown.ShownIn(this);
    m_strText = shown.Text();
    shown.OnChange([this](const QString& noted) {
        m_strText = noted;
        FitText();
    });
    return CDialog::DoModal();
}

CMessageTextDlg::CMessageTextDlg(int templateId, QWidget* parent)
    : CDialog(templateId, parent)
    , m_text(new PaintedText(m_strText, this))
{
}

void CMessageTextDlg::SetSize(const QSize& size)
{
    QWidget* page = m_text->parentWidget(); // the dialog, or its scroll pane's content
    page->setFixedSize(size);
    if (page != this)
        resize(size);
    // Laid out anew while it shows: it keeps to the screen.
    if (isVisible())
        FitToScreen(this);
}

void CMessageTextDlg::PlaceText(const QRect& rect)
{
    m_textRect = rect;
    m_text->setGeometry(rect);
    m_text->update();
}

// Qt's geometry is the client area; the window frame belongs to the window
// manager, so the non-client height of the sizing rule is 0 here.

CErrorDlg::CErrorDlg(QWidget* parent, int templateId)
    : CMessageTextDlg(templateId, parent)
{
    m_button = AddButton(IDCANCEL, StandardButtonText("OK"), true);
}

BOOL CErrorDlg::OnInitDialog()
{
    // Each opening starts from the template, as a new window would.
    setWindowTitle(QStringLiteral("Error"));
    SetTemplate(QStringLiteral("Tahoma"), 10, 101, 38);
    m_button->setGeometry(MapDialogRect(33, 23, 27, 14));
    CDialog::OnInitDialog();
    if (!m_strCaption.isEmpty())
        setWindowTitle(m_strCaption);
    m_templateSize = size();
    m_buttonTemplate = m_button->geometry();
    FitText();
    return TRUE;
}

void CErrorDlg::FitText()
{
    int w = m_templateSize.width(), h = m_templateSize.height();
    const QRect button = m_buttonTemplate;
    const int room = button.top() - 20;
    const int gap = h - (button.top() + button.height());
    const QSize text = MessageTextSize(m_strText);
    if (w < text.width() + 40)
        w = text.width() + 40;
    if (text.height() > room)
        h += text.height() - room;
    SetSize(QSize(w, h));
    m_button->move(w / 2 - button.width() / 2, h - button.height() - gap);
    PlaceText(QRect(20, 10, text.width(), text.height()));
}

CMessageDlg::CMessageDlg(QWidget* parent)
    : CMessageTextDlg(775, parent)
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
    m_templateSize = size();
    m_okTemplate = m_okButton->geometry();
    m_cancelTemplate = m_cancelButton->geometry();
    FitText();
    return TRUE;
}

void CMessageDlg::FitText()
{
    int w = m_templateSize.width(), h = m_templateSize.height();
    const QRect ok = m_okTemplate;
    const QRect cancel = m_cancelTemplate;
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
    SetSize(QSize(w, h));
    m_cancelButton->move(grow / 2 + cancel.left(), h - cancel.height() - gap);
    m_okButton->move(grow / 2 + ok.left(), h - ok.height() - gap);
    PlaceText(QRect(10, 10, text.width(), text.height()));
}
