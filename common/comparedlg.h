#pragma once
// The Compare command's window: the parameters whose value in the project
// differs from the value just read from the drive, one row each. The tools
// differ in the template, the headings and widths of the columns and in
// which values count as different.
#include "platform/dialog.h"

#include <functional>
#include <vector>

class QTableWidget;

// One listed parameter: its code GG-NN, description and the two values.
struct CompareRow {
    QString code;
    QString description;
    QString projectValue;
    QString driveValue;
    bool operator==(const CompareRow&) const = default;
};

struct CompareDialogSettings {
    struct Column {
        unsigned heading; // string id
        int width;        // pixels; zero or less: the rows' width plus this
    };
    int templateId;
    int listId;
    Column columns[4]; // code, description, project value, drive value
    const char* caption = "Compare"; // UTF-8
    const char* closeText = nullptr; // the closing button; "Cancel" in the tool's language when null
};

class CCompareDlgBase : public CDialog {
    Q_OBJECT
public:
    // rows: the differing parameters at the time of the fill.
    CCompareDlgBase(const CompareDialogSettings& settings, std::function<std::vector<CompareRow>()> rows,
                    QWidget* parent = nullptr);

    // Rebuilds the columns and the rows; the Compare command runs it again
    // on the window it keeps.
    BOOL OnInitDialog() override;
    void FillList();

    QTableWidget* m_List = nullptr;

private:
    const CompareDialogSettings& m_settings;
    std::function<std::vector<CompareRow>()> m_rows;
};
