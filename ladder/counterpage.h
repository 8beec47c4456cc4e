#pragma once
// The C tab of the Edit Contact/Coil dialog: a counter coil's number and its
// record: mode, preset (a constant up to 65535 or a reference) and the
// direction-set and reset inputs.
#include "ladder/elementpage.h"

class CFunctionPicture;

class CCounterPage : public CElementPage {
    Q_OBJECT
public:
    enum : int {
        IDC_MODE = 1019,
        IDC_MODE_TEXT = 1020,
        IDC_PICTURE = 1218,
        IDC_TYPE = 1026,
        IDC_PRESET = 1009,
        IDC_REF = 1003,
        IDC_ON = 1011,
        IDC_OFF = 1319,
        IDC_T_MODE_LABEL = 1320,
        IDC_CURRENT = 1008,
        IDC_DIRECTION_LETTER = 1029,
        IDC_DIRECTION_NUMBER = 1030,
        IDC_RESET_LETTER = 1031,
        IDC_RESET_NUMBER = 1032,
        IDC_DIRECTION_GROUP = 1058,
        IDC_RESET_GROUP = 1059,
    };

    explicit CCounterPage(LadderViewContext* view);

    void ShowCounter(int index);
    void ShowNumber(int index) override { ShowCounter(index); }
    // Shows the preset in its type list, reference and constant fields;
    // returns the constant text ("00000" for a reference).
    QString ShowOperand();

private:
    void OnChangePreset();

    CFunctionPicture* m_pPicture;
};
