/*
 * Hands the shared station dialog its Orca texts, the linked stations and the edit's opening text
 * "1"; nothing else is added here.
 */
#include "orca/writestationdlg.h"
#include "orca/drivelink.h"
#include "orca/strings.h"

namespace orca {

namespace {
const WriteStationTexts kTexts {IDS_STATION_EMPTY, IDS_STATION_NOT_LINKED, kStationListTexts};
} // namespace

CWriteStationDlg::CWriteStationDlg(std::vector<int> linked, QWidget* parent)
    : CWriteStationDlgBase(kTexts, std::move(linked), QStringLiteral("1"), parent)
{
}

} // namespace orca
