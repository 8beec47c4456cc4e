#pragma once
// The T tab of the Edit Contact/Coil dialog: a timer coil's number and its
// record: mode, time bases, presets (constants or references) and reset input.
#include "ladder/elementpage.h"

class CFunctionPicture;

class CTimerPage : public CElementPage {
    Q_OBJECT
public:
    enum : int {
        IDC_NORMAL = 1015, // "-[", "Reset", "Set", "P": one group in id order
        IDC_RESET_TYPE = 1016,
        IDC_SET_TYPE = 1017,
        IDC_PULSE = 1018,
        IDC_MODE = 1019,
        IDC_MODE_TEXT = 1020,
        IDC_PICTURE = 1218,
        IDC_TIME_BASE1 = 1025,
        IDC_TIME_BASE2 = 1034,
        IDC_TYPE1 = 1026,
        IDC_TYPE2 = 1037,
        IDC_PRESET1 = 1009,
        IDC_PRESET2 = 1036,
        IDC_REF1 = 1003,
        IDC_REF2 = 1007,
        IDC_ON1 = 1011,
        IDC_OFF1 = 1319,
        IDC_ON2 = 1317,
        IDC_OFF2 = 1318,
        IDC_T_MODE_LABEL = 1320,
        IDC_CURRENT1 = 1008,
        IDC_CURRENT2 = 1035,
        IDC_RESET_LETTER = 1031,
        IDC_RESET_NUMBER = 1032,
        IDC_ON_HEAD = 1038,
        IDC_OFF_HEAD = 1039,
        IDC_UNIT_CURRENT1 = 1027,
        IDC_UNIT_PRESET1 = 1028,
        IDC_UNIT_CURRENT2 = 1040,
        IDC_UNIT_PRESET2 = 1041,
        IDC_DIRECTION_LETTER = 1029,
        IDC_DIRECTION_NUMBER = 1030,
    };

    explicit CTimerPage(LadderViewContext* view);

    // 0 normal, 3 pulse (the others cannot be chosen here); -1 at construction.
    int m_nOutputType = -1;

    void ShowTimer(int index);
    void ShowNumber(int index) override { ShowTimer(index); }

private:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnChangePreset(int editId, int firstByte, BlockField field);
    void ShowCurrentValues();
    QString Unit(int timeBaseList) const;

    CFunctionPicture* m_pPicture;
};
