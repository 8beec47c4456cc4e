#pragma once
// The parameter child frame's view: the project's parameter table as a list
// of group header rows and entry rows, with the factory setting and the
// current value (the drive's once read), and its printout.
#include "common/paramexport.h"
#include "monitor/graphhost.h"
#include "orca/paramlistctrl.h"
#include "platform/printview.h"

#include <QFont>
#include <QWidget>

#include <array>
#include <memory>

class CCopyModuleLink;
class QDateTime;

namespace orca {

class CCopyModuleCompareDlg;
class CMainFrame;
class COrcaDoc;

// The text 13-00 shows for a model index: the class digit and rating of
// the index's model ("4003" for 35); "" for an index without a model.
QString ModelCodeText(int modelIndex);

class CParameterView : public QWidget, public CPrintView {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 101;
    static constexpr int kListId = 1000;

    CParameterView(COrcaDoc* doc, CMainFrame* mainFrame, QWidget* parent = nullptr);
    ~CParameterView() override;

    COrcaDoc* GetDocument() const { return m_pDoc; }

    // Columns, rows and the tooltip width; runs each time the view is shown.
    void OnInitialUpdate();
    // Rebuilds every row from the document (and the drive's values after a
    // Read), taking the factory texts of the drive's voltage class.
    void FillList();
    // Rewrites the rows of one group; while a Read carries the drive's values
    // in (and the group editor is not storing) it takes them into the document.
    void RefreshGroupRows(int group);

    // Printing: 30 lines on the first page, 35 on each further one.
    static int PrintPageCount(int lines);
    // The date and time lines of the printout.
    void SetPrintTime(const QDateTime& now);
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;

    CParamListCtrl m_wndList;
    // The graph monitor's channel settings, kept between its openings (its
    // station by the main frame, which outlives this view).
    std::array<int, 4> m_nGraphColor {};
    std::array<QString, 4> m_strGraphMax;
    std::array<QString, 4> m_strGraphMin;
    std::array<QString, 4> m_strGraphItem;
    std::array<std::array<QString, 5>, 4> m_strGraphAxis;
    std::array<float, 4> m_fGraphMin {};
    std::array<double, 4> m_dGraphScale {};
    // The graph monitor's time stamps since its last Start.
    GraphRecording m_GraphRecording;
    QFont m_fontBody;
    QFont m_fontTitle;
    QFont m_fontHeader;
    int m_nPageHeight = 0;
    int m_nPageWidth = 0;
    QString m_strListTitle;
    QString m_strPrintTime;
    QString m_strPrintDate;

    // Parameter export and import: a CSV file or a workbook.
    void OnFileImportParameter();
    void OnFileExportParameter();
    void ExportCsv();
    void ExportExcel();
    void ImportCsv(const QString& path);
    void ImportExcel(const QString& path);
    // What an import checks each value by: its page, once installed.
    ImportedValueCheck ImportCheck() const;

    // Copy module: the project's parameter set written to a module group,
    // and a module group read back and shown beside the project's values.
    void OnOperationCopyModuleWrite();
    void OnOperationCopyModuleRead();
    // The write image from the project's values; FALSE (shown, nothing
    // changed) when a value is no number of its parameter.
    BOOL BuildCopyModuleImage();
    std::unique_ptr<CCopyModuleCompareDlg> m_pCopyCompareDlg; // its window made by the first read
    std::unique_ptr<CCopyModuleLink> m_pCopyLink;             // while a copy-module command runs

protected:
    void resizeEvent(QResizeEvent* event) override;
    QWidget* PrintParent() override { return this; }

private:
    // The factory column of the group (-1: of every group) in the project's
    // frequency unit; of every group when that unit moved.
    void ShowFactoryTexts(int group);
    void ShowCopyProgress(const QString& operation);
    // The transfers after Connect; each stops at the first failed frame.
    bool WriteCopyModuleGroups(const QString& name);
    bool ReadCopyModuleGroups();
    void EndCopyTransfer();
    void ShowCopyCompare();

    COrcaDoc* m_pDoc;
    CMainFrame* m_pMainFrame;
    int m_nFactoryUnit = -1; // the frequency unit the factory column shows (InTenths)
};

} // namespace orca
