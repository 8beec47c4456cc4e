#pragma once
// The dialogs of the drive's parameter password: set it on an unlocked
// drive, change it on a locked one, and enter it to unlock. A password is
// a decimal number from 0 to 65535; the edits hide what is typed.
#include "common/passworddlgs.h"

namespace lynx {

// A new password and its confirmation; neither may be empty.
class CParamPasswordDlg : public CPasswordFieldsDlg {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 259;
    enum ControlId { IDC_PASSWORD = 1485, IDC_CONFIRM = 1486 };

    explicit CParamPasswordDlg(QWidget* parent = nullptr);

    QString m_strPassword;
    QString m_strConfirm;

protected:
    QString& FieldText(int field) override { return field == 0 ? m_strPassword : m_strConfirm; }
};

// The old password, a new one and its confirmation; empty texts count as 0.
class CPasswordChangeDlg : public CPasswordFieldsDlg {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 279;
    enum ControlId { IDC_OLD = 1170, IDC_NEW = 1489, IDC_CONFIRM = 1490 };

    explicit CPasswordChangeDlg(QWidget* parent = nullptr);

    QString m_strOld;
    QString m_strNew;
    QString m_strConfirm;

protected:
    QString& FieldText(int field) override { return field == 0 ? m_strOld : field == 1 ? m_strNew : m_strConfirm; }
};

// The password of a locked drive, on the ladder password's template: every
// password the other two dialogs set (to 65535) unlocks.
class CUnlockPasswordDlg : public CPasswordFieldsDlg {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 779;
    enum ControlId { IDC_PASSWORD = 1324 };

    explicit CUnlockPasswordDlg(QWidget* parent = nullptr);

    QString m_strPassword;

protected:
    QString& FieldText(int) override { return m_strPassword; }
};

} // namespace lynx
