#pragma once
// The Model Select dialog of File New: the frequency base and the drive
// model from Wren.SPE with its description. OK writes both into the main
// frame.
#include "common/modelselectdlg.h"

namespace wren {

class CMainFrame;

class CModelSelectDlg : public CModelSelectBase {
    Q_OBJECT
public:
    enum : int { kFrequency = 1001 };

    explicit CModelSelectDlg(CMainFrame* mainFrame);

    void OnOK() override;

    int m_nFreq = 0; // 0: "50.00", 1: "60.00"

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    QString SpecFilePath() const override;

private:
    CMainFrame* m_pMainFrame;
};

} // namespace wren
