#include "orca/writestationdlg.h"
#include "orca/strings.h"

namespace orca {

namespace {
const WriteStationTexts kTexts {
    IDS_STATION_EMPTY,
    IDS_STATION_NOT_LINKED,
    {IDS_STATION_LIST_TOO_BIG, IDS_STATION_RANGE_ORDER, IDS_STATION_REPEAT},
};
} // namespace

CWriteStationDlg::CWriteStationDlg(std::vector<int> linked, QWidget* parent)
    : CWriteStationDlgBase(kTexts, std::move(linked), QStringLiteral("1"), parent)
{
}

} // namespace orca
