#pragma once
// The Q and M tabs of the Edit Contact/Coil dialog: a plain output coil's
// number and its output type.
#include "ladder/elementpage.h"

class CCoilPage : public CElementPage {
    Q_OBJECT
public:
    enum : int {
        IDC_NORMAL = 1015, // "-[", then "Set" 1017, "Reset" 1016, "P" 1018: one group in that order
        IDC_RESET = 1016,
        IDC_SET = 1017,
        IDC_PULSE = 1018,
        IDC_OUTPUT_GROUP = 1216,
    };

    // 0 normal, 1 set, 2 reset, 3 pulse.
    int m_nOutputType = 0;

    void SetCoilNumber(int index);
    void ShowNumber(int index) override { SetCoilNumber(index); }

    // The coil kind byte of an output type, and back (-1: none).
    static BYTE OutputKindOf(int outputType);
    static int OutputTypeOf(int outputKind);

protected:
    CCoilPage(int templateId, LadderViewContext* view, const char* letter, int count, int twoKeyLimit);
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSelchangeNumber() override;
};

class CQCoilPage : public CCoilPage {
    Q_OBJECT
public:
    explicit CQCoilPage(LadderViewContext* view);
};

class CMCoilPage : public CCoilPage {
    Q_OBJECT
public:
    explicit CMCoilPage(LadderViewContext* view);
};
