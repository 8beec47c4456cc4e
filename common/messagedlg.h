#pragma once
// The tools' message dialogs: the text in a fixed-pitch font, the dialog
// grown to fit it (a line wider than the screen allows wraps). CErrorDlg
// has one button (ending with IDCANCEL), CMessageDlg asks with OK and
// Cancel. Each ends with the notes of the event it is shown for, one added
// while it shows too (ShownMessage).
#include "platform/dialog.h"

#include <QRect>

class QPushButton;

// A dialog that shows its text laid out by FitText, painted in the
// message font by a widget of its own, so that a scroll pane
// (FitToScreen) moves it with the buttons.
class CMessageTextDlg : public CDialog {
public:
    CMessageTextDlg(int templateId, QWidget* parent);

    QString m_strText;

    QString MessageText() const override { return m_strText; }
    QRect TextRect() const { return m_textRect; }
    int DoModal() override;

protected:
    // Sizes the dialog to m_strText, from its template's size, and places
    // the text (PlaceText) and the buttons.
    virtual void FitText() = 0;
    // The dialog's size; once its content scrolls (FitToScreen), the
    // content's, the window taking what the screen has room for.
    void SetSize(const QSize& size);
    void PlaceText(const QRect& rect);

    QSize m_templateSize;

private:
    QRect m_textRect;
    QWidget* m_text;
};

class CErrorDlg : public CMessageTextDlg {
    Q_OBJECT
public:
    // The Orca tool's template is 245; the Lynx tool and the launcher use 158.
    explicit CErrorDlg(QWidget* parent = nullptr, int templateId = 245);

    QString m_strCaption; // replaces the title when not empty

protected:
    BOOL OnInitDialog() override;
    void FitText() override;

private:
    QPushButton* m_button;
    QRect m_buttonTemplate;
};

class CMessageDlg : public CMessageTextDlg {
    Q_OBJECT
public:
    explicit CMessageDlg(QWidget* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void FitText() override;

private:
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
    QRect m_okTemplate;
    QRect m_cancelTemplate;
};

// Asks the text in a CMessageDlg: true on OK.
bool AskOkCancel(const QString& text);

// The message font (Courier New 9 pt) and the size a text takes in it;
// lines break where the text breaks them, and where a line would be wider
// than MessageWrapWidth.
QFont MessageFont();
QSize MessageTextSize(const QString& text);
int MessageWrapWidth();
