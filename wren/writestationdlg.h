#pragma once
// The Wren write-station dialog: the linked stations are the main frame's,
// and the edit starts with the station text of the last link.
#include "common/writestationdlg.h"

namespace wren {

class CMainFrame;

class CWriteStationDlg : public CWriteStationDlgBase {
    Q_OBJECT
public:
    explicit CWriteStationDlg(const CMainFrame& frame, QWidget* parent = nullptr);
};

} // namespace wren
