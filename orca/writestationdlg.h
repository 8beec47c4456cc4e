#pragma once
// The Orca write-station dialog: its edit starts with station 1.
#include "common/writestationdlg.h"

namespace orca {

class CWriteStationDlg : public CWriteStationDlgBase {
    Q_OBJECT
public:
    explicit CWriteStationDlg(std::vector<int> linked, QWidget* parent = nullptr);
};

} // namespace orca
