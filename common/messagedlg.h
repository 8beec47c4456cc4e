#pragma once
// The tools' message dialogs: the text in a fixed-pitch font, the dialog
// grown to fit it. CErrorDlg has one button (ending with IDCANCEL),
// CMessageDlg asks with OK and Cancel.
#include "platform/dialog.h"

#include <QRect>

class QPushButton;

class CErrorDlg : public CDialog {
    Q_OBJECT
public:
    // The Orca tool's template is 245; the Lynx tool and the launcher use 158.
    explicit CErrorDlg(QWidget* parent = nullptr, int templateId = 245);

    QString m_strText;
    QString m_strCaption; // replaces the title when not empty

    QString MessageText() const override { return m_strText; }
    QRect TextRect() const { return m_textRect; }

protected:
    BOOL OnInitDialog() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* m_button;
    QRect m_textRect;
};

class CMessageDlg : public CDialog {
    Q_OBJECT
public:
    explicit CMessageDlg(QWidget* parent = nullptr);

    QString m_strText;

    QString MessageText() const override { return m_strText; }
    QRect TextRect() const { return m_textRect; }

protected:
    BOOL OnInitDialog() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
    QRect m_textRect;
};

// Asks the text in a CMessageDlg: true on OK.
bool AskOkCancel(const QString& text);

// The message font (Courier New 9 pt) and the size a text takes in it;
// lines break only where the text breaks them.
QFont MessageFont();
QSize MessageTextSize(const QString& text);
