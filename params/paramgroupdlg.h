#pragma once
// The tabbed group editor of the three tools: the pages of one parameter
// group as tabs, the tab that holds the opened entry in front with that
// entry marked; OK exchanges and checks every page and only then stores them
// all; Transmit Group writes the group as the pages show it; Small Keyboard
// opens the on-screen number pad. A family's editor (COrcaGroupDlg, ...)
// gives its group table, its pages and its group writer.
#include "params/familypolicy.h"
#include "platform/dialog.h"

#include <climits>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class CParamPage;
class CTabCtrl;

// One tab of a group.
struct GroupTab {
    int templateId;
    const char* text;     // the first tab's text follows the group's name
    int firstEntry;       // the entries that bring this tab to the front
    int lastEntry;
    bool transmitExchanged = true; // Transmit Group exchanges and checks it
};

constexpr int kFromStart = INT_MIN;
constexpr int kToEnd = INT_MAX;

struct GroupDef {
    std::span<const GroupTab> tabs;
    bool hasWriter = false; // Transmit Group writes this group
};

class CParamGroupDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 133;
    static constexpr int IDC_TAB = 1004;
    static constexpr int IDC_TRANSMIT_GROUP = 1045;
    static constexpr int IDC_SMALL_KEYBOARD = 1044;

    CParamGroupDlg(FamilyPolicy& policy, QWidget* parent = nullptr);
    ~CParamGroupDlg() override;

    // Set by the caller before DoModal.
    int m_nEntry = -1;
    int m_nGroup = -1;

    CTabCtrl* m_tab;

    // The pages of the edited group, in tab order (empty until set-up).
    const std::vector<CParamPage*>& Pages() const { return m_pages; }
    CParamPage* Page(int tab) const;

    void OnOK() override;
    void OnCancel() override;
    void OnSelchangeTab();
    virtual void OnTransmitGroup();
    void OnSmallKeyboard();

protected:
    BOOL OnInitDialog() override;
    void closeEvent(QCloseEvent* event) override;

    // ---- What the family gives ----
    virtual int GroupCount() const = 0;
    virtual GroupDef Group(int group) const = 0;
    // The page of tab k of the group (a page without rows where the group's
    // page is not built).
    virtual CParamPage* CreatePage(int group, int tab) = 0;
    virtual unsigned CaptionId() const = 0;
    // What a station's write says at the end of what its drives hold, by
    // what a broadcast's read-back found of them (readBack: the drives that
    // do not hold it all; null: none was read back).
    using StationNote = std::function<QString(const std::vector<BroadcastMiss>* readBack)>;
    // The write of the group's values (one text per entry) to one station,
    // made ready before any station is written: the station's settings read
    // and every value it would be sent checked. None after showing why the
    // transmit stops, so a station that cannot be written, or a value one
    // station refuses, stops the transmit before anything is sent. The job
    // tells what became of the station.
    struct StationOutcome {
        QString failure; // naming the station; empty when it got all it was sent
        QString heldBack; // what a rule held back from it (HeldBackLine); empty: nothing
        // What the drives it reached now hold that the group did not send
        // (a unit moved under their other frequencies).
        StationNote note = {};
    };
    using StationJob = std::function<StationOutcome()>;
    virtual std::optional<StationJob> PrepareWrite(int group, std::span<const QString> values, int station) = 0;
    // Shows the group's rows of the parameter list as the document holds them.
    virtual void RefreshGroupRows(int group) = 0;

    void SetupGroup();
    BOOL ValidateGroup();
    // Exchanges and checks the group's pages (Transmit Group when
    // forTransmit): every exchange in tab order, then every range check;
    // false after bringing the failing page to the front. A family that
    // interleaves them per group gives its own order.
    virtual bool CheckPages(bool forTransmit);
    // Transmit Group's checks of the chosen stations before any is written:
    // every station's lock, then every drive's run state (a broadcast's at
    // every linked drive); false after showing why. A family that asks
    // station by station gives its own.
    virtual bool CheckStations(std::span<const int> stations);
    // After the checks and every PrepareWrite: what the judgement found
    // worth a word before the frames (a rule that leaves parameters out);
    // true when it showed one. The frames then follow a read made after it.
    virtual bool ShowNotices() { return false; }
    void TransmitGroup();
    // CheckStations, then PrepareWrite of each station into *writes; false
    // after showing why.
    bool JudgeTransmit(std::span<const int> stations, std::span<const QString> values, std::vector<StationJob>* writes);
    // The group's values as the pages show them, one text per entry.
    std::vector<QString> TransmitValues() const;
    // Every page's range texts by the pages' drive settings as they are now:
    // after a write from any page or Transmit Group, which may have moved them.
    void SetRangeTexts();
    // Destroys the small keyboard and forgets its target.
    void CloseKeyboard();
    // Selects tab k and shows its page alone.
    void ShowPage(int tab);
    bool ValidGroup() const { return m_nGroup >= 0 && m_nGroup < GroupCount(); }

    FamilyPolicy& m_policy;

private:
    std::vector<CParamPage*> m_pages;
};
