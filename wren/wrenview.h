#pragma once
// The view of the project window: the parameter list in one column, a
// header row per group and a row per parameter with its label, factory
// setting and current value at fixed character positions. Filling the list
// is where the model's factory values, and the values of a Read, enter the
// document.
#include "common/paramexport.h"
#include "platform/printview.h"
#include "wren/paramlistctrl.h"

#include <QFont>
#include <QWidget>

class QDateTime;

namespace wren {

class CCompareDlg;
class CMainFrame;
class CWrenDoc;

class CWrenView : public QWidget, public CPrintView {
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

    // Printing (wrenview_print.cpp): the list's groups and entries, 30 rows
    // on the first page and 35 on each further one, in 0.1 mm.
    int PrintPageCount() const;
    // The date and time lines of the printout.
    void SetPrintTime(const QDateTime& now);
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    // The Print Title dialog; OK takes its texts.
    void OnFilePrintTitle();

    // Export and import of the parameters (wrenview_export.cpp): the user
    // chooses the format or the file; each reports by message. A bad file
    // changes nothing; a good import marks the project modified.
    void OnFileExportParameter();
    void OnFileImportParameter();
    void ExportParameterCsv();
    void ExportParameterExcel();
    void ImportParameterCsv(const QString& path);
    void ImportParameterExcel(const QString& path);
    // What an import checks each value by: its page, once installed.
    ImportedValueCheck ImportCheck() const;

    CParamListCtrl m_wndList;
    CCompareDlg* m_pCompareDlg; // a window once Compare succeeded
    // The printout's texts, fonts and page size.
    QString m_strPrintTitle;
    QString m_strPrintName;
    QString m_strPrintDepartment;
    QString m_strPrintDate;
    QString m_strPrintTime;
    int m_nPageHeight = 0;
    int m_nPageWidth = 0;
    QFont m_fontTitle;
    QFont m_fontLabel;
    QFont m_fontRow;

protected:
    void resizeEvent(QResizeEvent* event) override;
    QWidget* PrintParent() override { return this; }

private:
    CWrenDoc* m_pDoc;
    CMainFrame* m_pMainFrame;
};

} // namespace wren
