#pragma once
// The single-station dialogs: a combo box offering the stations of the
// current link; OK takes the chosen number.
#include "platform/dialog.h"

#include <vector>

class QComboBox;
class QLabel;

// What a tool's station dialog looks like.
struct StationDialogTemplate {
    int templateId;
    const char* caption; // UTF-8
    const char* label;   // UTF-8
    int comboId;
    // The string offered as the only entry when no station is linked; 0
    // leaves the list empty.
    unsigned emptyTextId;
};

class CStationListDlg : public CDialog {
    Q_OBJECT
public:
    QComboBox* m_cbStation = nullptr;
    int m_nStation; // the chosen station
    // Offered first when linked, with a line above the list saying why
    // (none: the first station, no line).
    int m_nOffered = 0;
    QString m_strNote;

    void OnOK() override;

protected:
    CStationListDlg(const StationDialogTemplate& dialog, std::vector<int> linked, int initialStation,
                    QWidget* parent);
    BOOL OnInitDialog() override;

private:
    QLabel* m_note = nullptr;
    std::vector<int> m_linked;
    unsigned m_emptyTextId;
};

// Picks one station for Read and Compare; 0 when nothing is linked.
class CReadStationDlg : public CStationListDlg {
    Q_OBJECT
public:
    explicit CReadStationDlg(std::vector<int> linked, QWidget* parent = nullptr);
    CReadStationDlg(const StationDialogTemplate& dialog, std::vector<int> linked, QWidget* parent = nullptr);
};

// Picks one station for the ladder monitor (offering "NONE" (0) when
// nothing is linked) or a tool's drive command; -1 until OK.
class CStationSelectDlg : public CStationListDlg {
    Q_OBJECT
public:
    explicit CStationSelectDlg(std::vector<int> linked, QWidget* parent = nullptr);
    CStationSelectDlg(const StationDialogTemplate& dialog, std::vector<int> linked, QWidget* parent = nullptr);
};
