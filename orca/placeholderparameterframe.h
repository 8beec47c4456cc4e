#pragma once
// The parameter frame until the parameter list view takes its place: one
// plain list row per group header and per parameter.
#include "orca/parameterframebase.h"

class QListWidget;

namespace orca {

class PlaceholderParameterFrame : public ParameterFrameBase {
    Q_OBJECT
public:
    explicit PlaceholderParameterFrame(CMainFrame* mainFrame);

    void RefreshGroupRows(int group) override;
    void FillList() override;
    int ListRowHeight() const override;
    int ListScrollPosition() const override;
    void ScrollList(int pixels) override;

    QListWidget* List() const { return m_list; }

private:
    QListWidget* m_list;
};

} // namespace orca
