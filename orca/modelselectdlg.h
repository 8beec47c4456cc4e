#pragma once
// The Model Select dialog of File New: the program to start with and the
// drive model, with the models and their descriptions from Orca.spe.
#include "platform/dialog.h"

#include <vector>

namespace orca {

class CMainFrame;

class CModelSelectDlg : public CDialog {
    Q_OBJECT
public:
    // OK stores the model, its voltage class and the frequency base in the
    // main frame.
    explicit CModelSelectDlg(CMainFrame* mainFrame);

    // Reads a model list: "TYPE:" lines name a model (the line's last
    // character is not part of the name), the lines after it describe it.
    // A missing file leaves both lists empty.
    void LoadModelList(const QString& path);

    void OnOK() override;
    void OnSelChangeModel();

    QString m_strModel;
    std::vector<QString> m_Descriptions; // one per model, "" when it has none
    std::vector<QString> m_Models;
    int m_nFreqBase = 0;
    int m_nProgram = -1;
    int m_nModel = -1;
    QString m_strDescription;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CMainFrame* m_pMainFrame;
};

} // namespace orca
