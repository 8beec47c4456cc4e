#pragma once
// The pages of parameter group 00 (basic parameters).
#include "params/parampage.h"

#include <map>

namespace orca {

class OrcaPolicy;

// 00-00 to 00-13: six drop-down rows, the communication frequency command
// (its format and range follow the frequency mode), 00-09, the upper and
// lower frequency limits. 00-01 goes only to a drive whose own 00-02, the
// run command source, is 0; its list follows the frame's run source, which
// a write of 00-02 updates.
class COrcaPage00a : public CParamPage {
    Q_OBJECT
public:
    static const PageDef kPage;
    explicit COrcaPage00a(OrcaPolicy& policy);

protected:
    void OnPageInit() override;
    void AfterWrite(int row, const QString& text, int station) override;

private:
    void EnableRunDirection();

    OrcaPolicy& m_orca;
};

// 00-14 to 00-23: acceleration and deceleration times and the jog
// frequency, whose format and range follow the frequency mode.
extern const PageDef COrcaPage00b;

// 00-24 to 00-32: three times shown as the project holds them (00-25's range
// follows the frequency mode, its scale does not) and five drop-down rows.
// 00-31 moves a drive's frequency unit under the frequencies it holds: its
// write reads each drive's unit first and names, in its closing message,
// every station it moved, and one whose frame went unanswered as one that
// may have moved.
class COrcaPage00c : public CParamPage {
    Q_OBJECT
public:
    static const PageDef kPage;
    explicit COrcaPage00c(OrcaPolicy& policy);

protected:
    bool CrossCheck(int row, const QString& text, int station) override;
    QString WrittenNote(int row, const QString& text, std::span<const int> written, int unanswered,
                        const std::vector<BroadcastMiss>* readBack) override;

private:
    OrcaPolicy& m_orca;
    std::map<int, int> m_unitBefore; // each station's 00-31 before the write
};

} // namespace orca
