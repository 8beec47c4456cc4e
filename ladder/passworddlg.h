#pragma once
// The ladder program password dialogs: one asks for the password, the
// other changes it by asking for the current one and the new one. A
// password is a decimal number of 0 to 9999; the entry is never shown and
// each opening starts empty.
#include "platform/dialog.h"

class LadderHost;
struct LadderPasswordTexts;

// The value of a password text: -1 when a character is not a decimal
// digit, 10000 for any value beyond 9999; an empty text is 0.
int PasswordValue(const QString& text);

class CPasswordDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 779;
    enum : int { IDC_PASSWORD = 1324 };

    // host: the drive's password and whether a read is under way.
    CPasswordDlg(const LadderHost* host, const LadderPasswordTexts& texts, QWidget* parent = nullptr);

    void OnOK() override;

    QString m_strPassword;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    const LadderHost* m_pHost;
    const LadderPasswordTexts& m_texts;
};

class CInputPasswordDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 751;
    enum : int { IDC_CURRENT = 1170, IDC_NEW = 1171 };

    CInputPasswordDlg(const LadderHost* host, const LadderPasswordTexts& texts, QWidget* parent = nullptr);

    void OnOK() override;

    QString m_strNew;
    QString m_strCurrent;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    const LadderHost* m_pHost;
    const LadderPasswordTexts& m_texts;
};
