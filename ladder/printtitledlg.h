#pragma once
// The Print Title dialog: the title block of the ladder printout.
#include "platform/dialog.h"

class CPrintTitleDlg : public CDialog {
    Q_OBJECT
public:
    explicit CPrintTitleDlg(QWidget* parent = nullptr);

    QString m_strTitle;
    QString m_strCompany;
    QString m_strAuthor;
    QString m_strVersion;
    QString m_strDate;
    QString m_strPage;
    QString m_strNote1;
    QString m_strNote2;
    QString m_strNote3;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
