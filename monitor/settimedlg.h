#pragma once
// The graph monitor's time window in minutes and seconds.
#include "platform/dialog.h"

class CSetTimeDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 302;
    enum ControlId { IDC_MINUTES = 1034, IDC_SECONDS = 1035 };
    // The window the plot can show: from 4 seconds (the arrows' floor) to a
    // day, as its time stamps wrap at midnight.
    static constexpr long long kShortestSeconds = 4;
    static constexpr long long kLongestSeconds = 24 * 3600;

    // rangeTextId: the refusal of a window outside those bounds.
    explicit CSetTimeDlg(unsigned rangeTextId, QWidget* parent = nullptr);

    int m_nMinutes = 1;
    int m_nSeconds = 1;

    // The window the two fields give, in seconds.
    long long TotalSeconds() const { return 60LL * m_nMinutes + m_nSeconds; }

    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    unsigned m_rangeTextId;
};
