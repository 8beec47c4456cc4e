#pragma once
// The view of the project window: the parameter list in one column, a
// header row per group and a row per parameter with its label, factory
// setting and current value at fixed character positions. Filling the list
// is where the model's factory values, and the values of a Read, enter the
// document.
#include "wren/paramlistctrl.h"

#include <QWidget>

namespace wren {

class CCompareDlg;
class CMainFrame;
class CWrenDoc;

class CWrenView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 101;
    static constexpr int kListId = 1000;

    CWrenView(CWrenDoc* doc, CMainFrame* mainFrame, QWidget* parent = nullptr);
    ~CWrenView() override;

    CWrenDoc* GetDocument() const { return m_pDoc; }

    // The column, the list's styles, the rows and the tooltip width.
    void OnInitialUpdate();
    // Rebuilds every row from the document.
    void FillList();
    // Rewrites the texts of one group's rows from the document; a group
    // the table does not hold changes nothing.
    void RefreshGroupRows(int group);

    // The column heading and a parameter's row text.
    static QString HeaderText();
    static QString EntryRowText(const ParamEntry& entry);

    // The view's commands (wrenview_commands.cpp). Compare reads every
    // parameter of a station and lists those that differ from the project.
    void OnInvCompare();
    // Closes the project after its save question.
    void OnFileClose();
    // The Link dialog.
    void OnInvConnect();

    CParamListCtrl m_wndList;
    CCompareDlg* m_pCompareDlg; // a window once Compare succeeded

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CWrenDoc* m_pDoc;
    CMainFrame* m_pMainFrame;
};

} // namespace wren
