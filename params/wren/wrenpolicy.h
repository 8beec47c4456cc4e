#pragma once
// The Wren family of parameter pages: control ids 1005 + row (write button)
// and 1015 + row (label), bitmap 152, the tool's messages, the open
// project's groups, the main frame's link, each parameter's value format
// (wren/valueformat.h), the Write station dialog, the password and
// run-state reads of each station and the function-06 write with its reply
// check. Station 0 (All Inverter) is written as a broadcast and never read:
// its run state and partner values are read at every linked drive.
#include "params/editorhost.h"
#include "params/tablepolicy.h"
#include "params/writeplan.h"

namespace wren {

class CMainFrame;
class CWrenDoc;

using WrenEditorHost = EditorHost<CMainFrame, CWrenDoc>;

class WrenPolicy : public ParamTablePolicy {
public:
    explicit WrenPolicy(const WrenEditorHost& host);

    CMainFrame& Frame() const { return m_host.frame; }
    CWrenDoc& Doc() const { return m_host.doc; }
    const WrenEditorHost& Host() const { return m_host; }

    // The family's write: a read-only row refused, the row's value and its
    // write test, the station dialog, each station's run state (read for
    // every row; a row that needs a stopped drive is refused unless every
    // drive stands), the page's partner check at every drive, each
    // station's password, every chosen station written.
    static const WritePlan kPlan;
    // The page's read-only rows refused only after the run states, then
    // its partner check against each drive and the passwords.
    static const WritePlan kReadOnlyAfterChecksPlan;
    // Rows written whatever the drive does: no run-state read at all; each
    // station judged, then its password.
    static const WritePlan kAnyRunStatePlan;

    int ButtonId(int position) const override { return 1005 + position; }
    int LabelId(int position) const override { return 1015 + position; }
    int WriteBitmap() const override { return 152; }
    int UnavailableBitmap() const override { return 0; }
    unsigned MessageId(Message message) const override;
    QString AboutStation(int station, const QString& text) const override;
    QString StationName(int station) const override;

    bool IsLinked() const override;
    // The run source (00-02) the pages go by: the tool's copy of the pages'
    // station while linked, the project's own once unlinked.
    int PagesRunSource() const;
    // 07-09 where only some linked drives hold it.
    QString BroadcastRefusal(const ParamRow& row) const override;
    // No limit of a Wren page depends on the drive.
    std::optional<int> Key(DriveKey) const override { return std::nullopt; }
    std::vector<int> LinkedStations() const override;
    bool IsUnavailable(int, Availability) const override { return false; }
    bool IsStopRequired(int) const override { return false; }

    int ValueDecimals(int reg) const override;
    // The group writers' reading of a value text; none beyond a register's
    // 16 bits.
    std::optional<int> TextToRegister(int reg, const QString& text) const override;

    const WritePlan& Plan() const override { return kPlan; }
    bool ChooseStations(QWidget* owner, std::vector<int>* stations) override;
    bool CheckLock(int station) override;
    RunState ReadRunState(int station) override;
    bool ReadRegister(int station, int reg, int* value) override;
    // 00-02 as the frame holds it.
    WriteReply SendWrite(int station, int reg, int value) override;
    bool JudgeWrite(const WriteReply& reply, int station, QString* failure) override;

    SmallKeyboardSlot& Keyboard() override { return m_host.keyboard; }
    CDriveSerial* Port() const override;
    // 00-02 of the pages' drive as its read-back found it.
    void FollowReadBack(int station, int reg, int value) override;
    unsigned JudgedChangedId() const override;
    unsigned JudgedKeptChangingId() const override;
    QString JudgedSettingName(int reg) const override;
    // "Station Num 1: 00-01 held back by 00-02".
    unsigned HeldBackById() const override;

protected:
    ParamTable& Table() const override;

private:
    WrenEditorHost m_host;
};

} // namespace wren
