#pragma once
// The About box: program icon, name and version, and a link.
#include "platform/dialog.h"

class CUrlLabel;

class CAboutDlg : public CDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    CUrlLabel* UrlLabel() const { return m_urlLabel; }

protected:
    BOOL OnInitDialog() override;

private:
    CUrlLabel* m_urlLabel;
};
