#pragma once
// What the main frame asks of the parameter child frame: its view's row
// refresh and list rebuild, and the three list operations that scroll a
// group to the top. The parameter frame derives from this class and is made
// through the factory set at start-up.
#include "orca/projectframe.h"

#include <functional>

namespace orca {

class ParameterFrameBase : public ProjectFrame {
    Q_OBJECT
public:
    explicit ParameterFrameBase(CMainFrame* mainFrame)
        : ProjectFrame(mainFrame, ParameterFrame)
    {
    }

    // The view's rows of one group from the document (or the values held
    // from the drive), and the whole list rebuilt.
    virtual void RefreshGroupRows(int group) = 0;
    virtual void FillList() = 0;

    // Height of a list row in pixels (0 for an empty list), the list's
    // vertical scroll position in rows, and a scroll by a pixel amount.
    virtual int ListRowHeight() const = 0;
    virtual int ListScrollPosition() const = 0;
    virtual void ScrollList(int pixels) = 0;

    // Makes the parameter frame for the main frame's current document; the
    // frame's view is in place when it returns.
    using Factory = std::function<ParameterFrameBase*(CMainFrame* mainFrame)>;
    static void SetFactory(Factory factory);
    static ParameterFrameBase* Create(CMainFrame* mainFrame);
};

} // namespace orca
