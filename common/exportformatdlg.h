#pragma once
// Asks whether an export or import works on a spreadsheet workbook or on a
// CSV file.
#include "platform/dialog.h"

class CExportFormatDlg : public CDialog {
    Q_OBJECT
public:
    enum ControlId { IDC_EXCEL_FORMAT = 1072, IDC_CSV_FORMAT = 1059 };
    enum Format { Excel = 0, Csv = 1 };

    explicit CExportFormatDlg(QWidget* parent = nullptr);

    int m_nFormat = Excel;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
