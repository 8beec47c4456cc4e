#pragma once
// The ladder tools' "INV Status" panel: read-only fields with the drive's
// state as the simulator computes it or the online monitor reads it. It
// talks to no drive: the ladder view pushes values into it.
#include "platform/dialog.h"

#include <QString>

#include <array>

// What the ladder view keeps of the drive's state for the panel.
struct InvDriveState {
    std::array<float, 9> m_afInvValue {}; // in item order
    BOOL m_bInvRunning = FALSE;
    BOOL m_bInvReverse = FALSE;
};

// What the tools' panels differ in: the texts, and the unit the DC bus
// comes in.
struct InvStatusSettings {
    QString caption = QStringLiteral("INV Status");
    // Items 0-8, then the error field.
    std::array<QString, 9> labels {
        QStringLiteral("Set Freq.:"),     QStringLiteral("Output Freq.:"),  QStringLiteral("Output Volt.:"),
        QStringLiteral("DC Volt.:"),      QStringLiteral("Output Current:"), QStringLiteral("Output Torque:"),
        QStringLiteral("AI1 Input:"),     QStringLiteral("AI2 Input:"),     QStringLiteral("Keypad Input:")};
    QString errorLabel = QStringLiteral("Error:");
    // String ids of the run and direction texts.
    unsigned run = 61673;
    unsigned stop = 61674;
    unsigned forward = 61675;
    unsigned reverse = 61676;
    // Tenths of a volt shown with one decimal; else whole volts, cut toward
    // zero.
    bool dcBusInTenths = true;
};

// Where the panel finds that state and the frequency unit of the link.
class InvStatusSource {
public:
    virtual ~InvStatusSource() = default;
    // The ladder view's state; null while there is no ladder view.
    virtual const InvDriveState* InvState() const = 0;
    // 1: frequencies with one decimal (0.1 Hz mode), 0: with two.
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
