#pragma once
// The pages of parameter group 00 (basic parameters).
#include "params/parampage.h"

namespace wren {

class WrenPolicy;

// 00-01 to 00-10: nine lists and the communication frequency 00-08, which
// is shown but never written. The value is taken after every station's
// password and run state were asked; 00-01 goes only to a drive whose own
// 00-02, the run command source, is 0; its list follows the frame's run
// source, which a write of 00-02 to a station updates. 00-05 and 00-06 may not be written equal
// to the other as each drive holds it.
class CWrenPage00a : public CParamPage {
    Q_OBJECT
public:
    static const PageDef kPage;
    explicit CWrenPage00a(WrenPolicy& policy);

protected:
    void OnPageInit() override;
    void AfterWrite(int row, const QString& text, int station) override;

private:
    void EnableRunDirection();

    WrenPolicy& m_wren;
};

// 00-11 to 00-20: frequencies and times; the write button tests the value
// before it asks for stations, on five rows with looser bounds than OK.
extern const PageDef CWrenPage00b;

} // namespace wren
