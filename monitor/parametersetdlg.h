#pragma once
// The graph monitor's channel set-up: per channel the item and its Max and
// Min, and the station the plot polls.
#include "monitor/graphhost.h"
#include "monitor/graphsettings.h"
#include "platform/dialog.h"

#include <array>
#include <map>
#include <vector>

class QComboBox;
class QLineEdit;

class CParameterSetDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 261;
    enum ControlId { IDC_STATION = 1476 };
    // Per channel: item combo, Max edit, Min edit.
    static constexpr std::array<int, kGraphChannels> kItemIds {1032, 1033, 1034, 1035};
    static constexpr std::array<int, kGraphChannels> kMaxIds {1022, 1020, 1024, 1026};
    static constexpr std::array<int, kGraphChannels> kMinIds {1023, 1021, 1025, 1027};

    // items: the texts of the tool's channel items in item order.
    CParameterSetDlg(const GraphToolSettings& tool, std::vector<QString> items, std::vector<int> stations,
                     QWidget* parent = nullptr);

    // The station the plot polls; one the link no longer has opens on its
    // first station.
    int m_nStation = 0;
    std::array<QString, kGraphChannels> m_strItem;
    std::array<QString, kGraphChannels> m_strMin;
    std::array<QString, kGraphChannels> m_strMax;
    std::array<int, kGraphChannels> m_nItemSel {};

    void OnOK() override;

protected:
    BOOL OnInitDialog() override;

private:
    // Undoes a change that brings a character no number has; OK judges the
    // value.
    void OnChangeEdit(QLineEdit* edit);

    const GraphToolSettings& m_tool;
    std::vector<int> m_stations;
    QComboBox* m_cbStation;
    std::array<QComboBox*, kGraphChannels> m_cbItem {};
    std::array<QLineEdit*, kGraphChannels> m_edMax {};
    std::array<QLineEdit*, kGraphChannels> m_edMin {};
    std::map<QLineEdit*, QString> m_previousText;
};
