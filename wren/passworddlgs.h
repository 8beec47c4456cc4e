#pragma once
// The three small dialogs of the drive password: a new password with its
// repetition, a change from the old to a new one, and the current one to
// disable it. A password is a decimal number from 0 to 65535; an empty text
// is 0. The edits hide what is typed.
#include "common/passworddlgs.h"

namespace wren {

class CPasswordSetDlg : public CPasswordFieldsDlg {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 259;
    enum ControlId { IDC_PASSWORD = 1485, IDC_REPEAT = 1486 };

    explicit CPasswordSetDlg(QWidget* parent = nullptr);

    QString m_strPassword;
    QString m_strRepeat;

protected:
    QString& FieldText(int field) override { return field == 0 ? m_strPassword : m_strRepeat; }
};

class CChangePasswordDlg : public CPasswordFieldsDlg {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 279;
    enum ControlId { IDC_OLD = 1488, IDC_NEW = 1489, IDC_REPEAT = 1490 };
    static constexpr int kMaxChars = 5;

    explicit CChangePasswordDlg(QWidget* parent = nullptr);

    QString m_strNew;
    QString m_strRepeat;
    QString m_strOld;

protected:
    QString& FieldText(int field) override { return field == 0 ? m_strOld : field == 1 ? m_strNew : m_strRepeat; }
};

class CPasswordInputDlg : public CPasswordFieldsDlg {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 263;
    enum ControlId { IDC_PASSWORD = 1487 };

    explicit CPasswordInputDlg(QWidget* parent = nullptr);

    QString m_strPassword;

protected:
    QString& FieldText(int) override { return m_strPassword; }
};

} // namespace wren
