#pragma once
// The simulator's Analog Tool: the seven analog quantities V1-V7 that a
// simulated program reads (set and output frequency, the analog inputs AI1,
// AI2 and the keypad input, output current and torque). The whole text is
// judged: a value of the input's range goes to the view at once and to the
// INV Status panel. The edit refuses only a key that can be no part of a
// number; any other text stands as typed, and while it is no value of the
// input (its mask's decimals and places, its range) the simulator holds the
// value from before the edit, never one the keys passed on the way; left so,
// the edit shows that value again with a beep and the range. While an F
// coil drives V1, a key typed into it is refused saying so.
#include "platform/dialog.h"

#include <array>
#include <optional>

class CMultiMaskEdit;
class LadderViewContext;

class CAnalogToolDlg : public CDialog {
    Q_OBJECT
public:
    enum : int {
        IDC_V1 = 1139, // V1 to V7 every other id up to 1151
        IDC_V1_LABEL = 1095,
        IDC_V2_LABEL = 1096,
        kInputs = 7,
    };
    static constexpr int EditId(int index) { return IDC_V1 + 2 * index; }

    explicit CAnalogToolDlg(LadderViewContext* view, QWidget* parent = nullptr);

    // The simulated input V(index + 1) takes the value; the view repaints.
    void StoreAnalogValue(int index, float value);
    // A change of the text of input index.
    void OnChangeValue(int index);
    // Input index left (Enter, focus elsewhere): the end of its edit. A text
    // that is no value gives way to the value held before the edit.
    void OnEditingFinished(int index);
    // The simulator's output frequency written into V1's edit.
    void ShowFrequency(float hertz);

    // The last accepted V1-V7.
    std::array<float, kInputs> m_fValues {0, 0, 0, 0, 0, 0.1f, 0.1f};
    // V1-V7 as they were before the edits under way.
    std::array<float, kInputs> m_fHeld {};

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {} // Enter does not close the tool
    void OnCancel() override { ShowWindow(false); }

private:
    // Whether the input is V1 or V2 in the drive's 0.1 Hz unit.
    bool InTenths(int index) const;
    // The input's mask.
    QString Mask(int index) const;
    // The value of the text when it is one of the input: a number of its
    // mask's places and decimals (no sign) within its range.
    std::optional<double> ValueOf(int index, const QString& text) const;
    // The input's range.
    double Min(int index) const;
    double Max(int index) const;
    // An F coil of the running program writes V1.
    bool DrivenByFCoil(int index) const;
    // The input's value to the simulator and the INV Status panel.
    void Take(int index, float value);
    // The previous value back in the edit (in the refusal's format), with a
    // beep and why.
    void PutBack(int index, const QString& why);
    QString Text(int index, float value, bool refused) const;
    QString RangeText(int index) const;

    LadderViewContext* m_pView;
    std::array<CMultiMaskEdit*, kInputs> m_edits {};
    int m_bShowing = 0;       // the tool writes the texts itself
    QString m_strDrivenText;  // what the F coil last wrote into V1
};
