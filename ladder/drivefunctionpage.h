#pragma once
// The F tab of the Edit Contact/Coil dialog: a drive function block's number
// and record: set and segment frequency (constants or an analog input V3-V5),
// acceleration and deceleration time, and the FWD/REV and terminal contacts.
#include "ladder/elementpage.h"

class CDriveFunctionPage : public CElementPage {
    Q_OBJECT
public:
    enum : int {
        IDC_SET_TYPE = 1026,
        IDC_SET_FREQ = 1307,
        IDC_SET_REF = 1003,
        IDC_SEG_TYPE = 1037,
        IDC_SEG_FREQ = 1308,
        IDC_SEG_REF = 1007,
        IDC_ACC_TIME = 1230,
        IDC_DEC_TIME = 1303,
        IDC_FWD_LETTER = 1304,
        IDC_FWD_NUMBER = 1305,
        IDC_TERMINAL_LETTER = 1306,
        IDC_TERMINAL_NUMBER = 1262,
        IDC_UNUSED_MODE = 1019,
    };

    explicit CDriveFunctionPage(LadderViewContext* view);

    void ShowBlock(int index);
    void ShowNumber(int index) override { ShowBlock(index); }

private:
    struct Frequency {
        int typeList;
        int edit;
        int ref;
        int firstByte;
        BlockField field;
        const char* label; // the row's, "Set Freq."
    };
    static const Frequency kFrequencies[2];

    // The drive counts frequencies in 0.1 Hz rather than 0.01 Hz.
    bool InTenths() const;
    // A field's range: frequencies in the drive's unit, times in 0.1 s.
    FieldRange RangeOf(BlockField field) const;
    void ShowFrequency(const Frequency& frequency);
    void OnChangeFrequency(const Frequency& frequency);
    void OnChangeTime(int editId, int firstByte, BlockField field);
    // Stores the value of the edit's text, in units of its field, into the
    // three bytes when it is one (TakeTyped).
    void TakeConstant(int editId, int firstByte, BlockField field);
};
