#pragma once
// The AS and MD tabs of the Edit Contact/Coil dialog: an add/subtract
// (AS = Value1 + Value2 - Value3) or multiply/divide (MD = Value1 x Value2 /
// Value3) block's number and record: three values, each a constant or a
// reference to another element, and an optional error coil M.
#include "ladder/elementpage.h"

class CArithPage : public CElementPage {
    Q_OBJECT
public:
    enum : int {
        IDC_TYPE1 = 1222,
        IDC_TYPE2 = 1223,
        IDC_TYPE3 = 1224,
        IDC_CONST1 = 1226,
        IDC_CONST2 = 1227,
        IDC_CONST3 = 1228,
        IDC_REF1 = 1003,
        IDC_REF2 = 1007,
        IDC_REF3 = 1225,
        IDC_ON1 = 1011,
        IDC_OFF1 = 1319,
        IDC_ON2 = 1317,
        IDC_OFF2 = 1318,
        IDC_ON3 = 1324,
        IDC_OFF3 = 1295,
        IDC_T_MODE_LABEL = 1320,
        IDC_ERROR_COIL = 1233,
        IDC_ERROR_NUMBER = 1232,
        IDC_CURRENT = 1246,
    };

    void ShowBlock(int index);
    void ShowNumber(int index) override { ShowBlock(index); }
    // A value given by reference reaches the drive as the reference's code,
    // in the register its group-14 entry shows: an MD divisor's code 0 (T01
    // at "1~6,7(on)") is outside that range.
    bool CheckRecord() override;

protected:
    // multiplyDivide: the MD page, whose constants start at 1 and whose
    // Value3 divides (never the constant 0).
    CArithPage(int templateId, LadderViewContext* view, bool multiplyDivide);

private:
    struct ValueControls {
        int type;
        int constant;
        int ref;
        int on;
        int off;
    };
    static const ValueControls kValues[3];

    BYTE* Value(int i) { return Rec() + 1 + 3 * i; }
    void OnChangeType(int i);
    void OnChangeConstant(int i);
    // The range of Value1..Value3 (i 0..2).
    FieldRange ValueRange(int i) const;
    void OnSelchangeErrorCoil();

    bool m_bMultiplyDivide;
};

class CAddSubPage : public CArithPage {
    Q_OBJECT
public:
    explicit CAddSubPage(LadderViewContext* view);
};

class CMulDivPage : public CArithPage {
    Q_OBJECT
public:
    explicit CMulDivPage(LadderViewContext* view);
};
