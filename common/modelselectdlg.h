#pragma once
// The Model Select dialog of File New that every tool shows: the models of
// the tool's model list file in combo 1002 with the chosen one's description
// in 1003, and the tool's own choices (program kind, frequency) beside them.
#include "common/modellistfile.h"
#include "platform/dialog.h"

#include <QStringList>

class CModelSelectBase : public CDialog {
    Q_OBJECT
public:
    enum : int { kModelCombo = 1002, kDescription = 1003 };

    // A row of the dialog: a drop-down list with its label. The model row
    // has the id kModelCombo and no items (the list file fills it).
    struct Row {
        int id;
        QString label;
        QStringList items;
    };
    struct Layout {
        QString title;
        std::vector<Row> rows;
        QString okText;
        QString cancelText;
        unsigned typeMarkerString; // the string id of "TYPE:"
    };

    CModelSelectBase(int templateId, QWidget* parent, const Layout& layout);

    // The frequency base row (50 or 60 Hz) of the tools that offer one.
    static Row FrequencyRow(int id, const QString& label);

    // Reads the model list file into m_Names and m_Descriptions; a missing
    // file changes nothing.
    void ReadSpecFile(const QString& path);
    void OnSelchangeModel();
    // Takes the chosen model's name into m_strModel; the tools then take
    // their own choices.
    void OnOK() override;

    std::vector<QString> m_Names;
    std::vector<QString> m_Descriptions;
    QString m_strModel;
    QString m_strDescription;
    int m_nModel = -1; // the chosen row of the model list

protected:
    // The data exchange, then the model list file: the models fill combo
    // 1002, the first selected with its description shown.
    BOOL OnInitDialog() override;
    // The description and the model row; the tools add their rows.
    void DoDataExchange(CDataExchange* pDX) override;
    virtual QString SpecFilePath() const = 0;
    // Shows a description ("\r\n" ends its lines) in 1003.
    void ShowDescription(const QString& description);

private:
    unsigned m_typeMarkerString;
};
