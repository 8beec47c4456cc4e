#pragma once
// The Model Select dialog of File New: the program to start with and the
// drive model, with the models and their descriptions from Orca.spe.
#include "common/modelselectdlg.h"

namespace orca {

class CMainFrame;

class CModelSelectDlg : public CModelSelectBase {
    Q_OBJECT
public:
    // OK stores the model, its voltage class and the frequency base in the
    // main frame.
    explicit CModelSelectDlg(CMainFrame* mainFrame);

    void LoadModelList(const QString& path) { ReadSpecFile(path); }

    void OnOK() override;

    std::vector<QString>& m_Models = m_Names;
    int m_nFreqBase = 0;
    int m_nProgram = -1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    QString SpecFilePath() const override;

private:
    CMainFrame* m_pMainFrame;
};

} // namespace orca
