#pragma once
// Data exchange between dialog controls and members, with range checks. The
// first failing control stops the exchange: its message is shown, the
// control gets the focus and UpdateData returns FALSE. While the exchange
// writes controls their change notifications are blocked.
#include "platform/wintypes.h"

#include <QString>

class CDialog;
class QWidget;

// Ids of the exchange failures' texts in the running tool's string table
// (English where the tool has none).
enum DataExchangeStringId : unsigned {
    IDS_DDX_PARSE_INT = 62904,
    IDS_DDX_PARSE_UINT = 62905,
    IDS_DDX_PARSE_REAL = 62906,
    IDS_DDX_INT_RANGE = 62907, // %1 to %2
    IDS_DDX_REAL_RANGE = 62908,
    IDS_DDX_MAX_CHARS = 62909, // %1 characters
};

class CDataExchange {
public:
    CDataExchange(CDialog* dialog, BOOL saveAndValidate);

    const BOOL m_bSaveAndValidate;
    CDialog* const m_pDlgWnd;

    // Finds a control for the exchange and remembers it as the one a
    // failure focuses; null (and a warning) for an unknown id.
    QWidget* PrepareCtrl(int id);
    QWidget* PrepareEditCtrl(int id);
    // Focuses the last prepared control and ends the exchange.
    [[noreturn]] void Fail();
    QWidget* LastControl() const;

    // Thrown by Fail, caught by CDialog::UpdateData.
    struct Failure { };

private:
    int m_idLastControl = 0;
    bool m_bEditLastControl = false;
};

void DDX_Text(CDataExchange* pDX, int id, QString& value);
void DDX_Text(CDataExchange* pDX, int id, int& value);
void DDX_Text(CDataExchange* pDX, int id, UINT& value);
void DDX_Text(CDataExchange* pDX, int id, double& value);
// Index of the checked button of the radio group starting at id; -1: none.
void DDX_Radio(CDataExchange* pDX, int id, int& value);
// 0 unchecked, 1 checked, 2 indeterminate.
void DDX_Check(CDataExchange* pDX, int id, int& value);
void DDX_CBIndex(CDataExchange* pDX, int id, int& index);

// Binds a member pointer to the control of that id.
template <typename T>
void DDX_Control(CDataExchange* pDX, int id, T*& control);

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minValue, UINT maxValue);
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minValue, double maxValue);
// Also limits the edit to that many characters when controls are filled.
void DDV_MaxChars(CDataExchange* pDX, const QString& value, int maxChars);

#include "platform/dialog.h"

template <typename T>
void DDX_Control(CDataExchange* pDX, int id, T*& control)
{
    if (!control)
        control = pDX->m_pDlgWnd->template Item<T>(id);
}
