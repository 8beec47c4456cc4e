#pragma once
// The model dialog of File New ("机型选择"): the frequency base, the drive
// model from Lynx.SPE with its description, and the kind of project.
#include "common/modelselectdlg.h"

namespace lynx {

class CMainFrame;

class CModelSelectDlg : public CModelSelectBase {
    Q_OBJECT
public:
    enum : int { kFrequency = 1001, kProjectKind = 1351 };

    // OK sets the main frame's frequency base itself.
    explicit CModelSelectDlg(CMainFrame* mainFrame);

    void OnOK() override;

    int m_nProjectKind = 0; // 0 parameter list, 1 ladder program

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    QString SpecFilePath() const override;
    BOOL OnInitDialog() override;

private:
    CMainFrame* m_pMainFrame;
};

} // namespace lynx
