#pragma once
// The single-station dialogs: a combo box offering the stations of the
// current link; OK takes the chosen number.
#include "platform/dialog.h"

#include <vector>

class QComboBox;

class CStationListDlg : public CDialog {
    Q_OBJECT
public:
    QComboBox* m_cbStation = nullptr;
    int m_nStation; // the chosen station

    void OnOK() override;

protected:
    // emptyTextId: the string offered as the only entry when no station is
    // linked; 0 leaves the list empty.
    CStationListDlg(int templateId, const QString& caption, const QString& label, int comboId,
                    std::vector<int> linked, int initialStation, unsigned emptyTextId, QWidget* parent);
    BOOL OnInitDialog() override;

private:
    std::vector<int> m_linked;
    unsigned m_emptyTextId;
};

// Picks one station for Read and Compare; 0 when nothing is linked.
class CReadStationDlg : public CStationListDlg {
    Q_OBJECT
public:
    explicit CReadStationDlg(std::vector<int> linked, QWidget* parent = nullptr);
};

// Picks one station for the ladder monitor; offers "NONE" (0) when nothing
// is linked.
class CStationSelectDlg : public CStationListDlg {
    Q_OBJECT
public:
    explicit CStationSelectDlg(std::vector<int> linked, QWidget* parent = nullptr);
};
