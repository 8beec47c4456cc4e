#pragma once
// The ladder tools' "INV Status" panel: read-only fields with the drive's
// state as the simulator computes it or the online monitor reads it. It
// talks to no drive: the ladder view pushes values into it.
#include "monitor/monitorregisters.h"
#include "platform/dialog.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

// What the ladder view keeps of the drive's state for the panel.
struct InvDriveState {
    std::array<float, 9> m_afInvValue {}; // in item order
    BOOL m_bInvRunning = FALSE;
    BOOL m_bInvReverse = FALSE;
};

// What the tools' panels differ in: the texts, and the register each item
// shows (named, scaled and with the unit its family's table gives).
struct InvStatusSettings {
    QString caption = QStringLiteral("INV Status");
    const MonitorRegisters* registers = &OrcaMonitorRegisters();
    // Items 0-8: set and output frequency, output voltage, DC bus, output
    // current, output torque, the two analog inputs and the keypad's input.
    // The drive reports its output torque among its monitor parameters.
    std::array<int, 9> items {0x2523, 0x2524, 0x2525, 0x2526, 0x2527, 0x0C1B, 0x252C, 0x252D, 0x252E};
    QString errorLabel = QStringLiteral("Error:");
    // String ids of the run and direction texts.
    unsigned run = 61673;
    unsigned stop = 61674;
    unsigned forward = 61675;
    unsigned reverse = 61676;

    const MonitorRegister& ItemEntry(unsigned item) const { return MonitorRegisterOf(*registers, items[item]); }
};

// The items' values, in their units, of the registers' words.
std::array<float, 9> InvStatusValues(const InvStatusSettings& settings, const std::function<std::uint16_t(int reg)>& word);

// Where the panel finds that state and the unit of the frequencies pushed.
class InvStatusSource {
public:
    virtual ~InvStatusSource() = default;
    // The ladder view's state; null while there is no ladder view.
    virtual const InvDriveState* InvState() const = 0;
    // 1: the frequencies pushed are in 0.1 Hz (one decimal), 0: as the
    // register table gives them.
    virtual int FreqResolution() const = 0;
};

class CInvStatusDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 285;
    static constexpr unsigned kItems = 9;
    static constexpr int kErrorField = 1333;
    static constexpr int kRunField = 1341;
    static constexpr int kDirectionField = 1342;

    explicit CInvStatusDlg(const InvStatusSource& source, const InvStatusSettings& settings = {},
                           QWidget* parent = nullptr);

    // Shows an item's value (items above 8 do nothing); item 0 also
    // refreshes the run and direction texts.
    void ShowValue(unsigned item, float value);
    // The drive's fault text.
    void SetText(const QString& text);

    // The field of an item.
    static int FieldOf(unsigned item);

protected:
    BOOL OnInitDialog() override;

private:
    void ShowRunAndDirection();

    const InvStatusSource& m_source;
    const InvStatusSettings m_settings;
};
