#pragma once
// The G tab of the Edit Contact/Coil dialog: an analog comparator coil's
// number and its record: mode, the compared value (always a reference) and
// the upper and lower limits (constants in hundredths, or references).
#include "ladder/elementpage.h"

class CFunctionPicture;

class CAnalogComparePage : public CElementPage {
    Q_OBJECT
public:
    enum : int {
        IDC_MODE = 1019,
        IDC_MODE_RANGE = 1043,
        IDC_MODE_TEXT = 1020,
        IDC_PICTURE = 1218,
        IDC_VALUE_TYPE = 1311,
        IDC_VALUE_REF = 1010,
        IDC_VALUE_ON = 1011,
        IDC_VALUE_OFF = 1319,
        IDC_VALUE_LABEL = 1321,
        IDC_UPPER_TYPE = 1314,
        IDC_UPPER = 1313,
        IDC_UPPER_REF = 1315,
        IDC_UPPER_ON = 1317,
        IDC_UPPER_OFF = 1318,
        IDC_UPPER_LABEL = 1322,
        IDC_LOWER_TYPE = 1300,
        IDC_LOWER = 1003,
        IDC_LOWER_REF = 1299,
        IDC_LOWER_ON = 1324,
        IDC_LOWER_OFF = 1295,
        IDC_LOWER_LABEL = 1323,
        IDC_CURRENT = 1312,
    };

    explicit CAnalogComparePage(LadderViewContext* view);

    void ShowComparator(int index);
    void ShowNumber(int index) override { ShowComparator(index); }

private:
    // A limit typed: hundredths in the field's range, into the three bytes from first.
    void OnChangeLimit(int editId, int firstByte, BlockField field);

    CFunctionPicture* m_pPicture;
};
