/*
 * Lets the user pick a model from a list read from a file, with the description of the current one
 * shown above the combo boxes. The constructor builds the controls from a Layout, and each
 * OnInitDialog reads the file again and fills the model combo. Names and descriptions share an
 * index, which is also the combo's index.
 */
#include "common/modelselectdlg.h"

#include "platform/dataexchange.h"
#include "platform/stringtable.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

CModelSelectBase::CModelSelectBase(int templateId, QWidget* parent, const Layout& layout)
    : CDialog(templateId, parent)
    , m_typeMarkerString(layout.typeMarkerString)
{
    setWindowTitle(layout.title);
    auto* description = AddControl(kDescription, new QLabel(this));
    description->setWordWrap(true);
    description->setTextFormat(Qt::PlainText);
    description->setMinimumSize(290, 150);
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    description->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    auto* form = new QFormLayout;
    for (const Row& row : layout.rows) {
        auto* combo = AddControl(row.id, new QComboBox(this));
        combo->addItems(row.items);
        // Adding items to an empty combo box selects the first, so the selection is cleared again.
        combo->setCurrentIndex(-1);
        form->addRow(row.label, combo);
    }
    auto* box = new QVBoxLayout(this);
    box->addWidget(description, 1);
    box->addLayout(form);
    box->addLayout(AddOkCancelRow(true, layout.okText, layout.cancelText));

    // The layout's rows must include one with the id kModelCombo, as the combo is looked up here.
    connect(Item<QComboBox>(kModelCombo), &QComboBox::currentIndexChanged, this, [this] { OnSelchangeModel(); });
}

BOOL CModelSelectBase::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_strModel.clear();
    m_Names.clear();
    m_Descriptions.clear();
    ReadSpecFile(SpecFilePath());

    auto* model = Item<QComboBox>(kModelCombo);
    // Filling the combo would otherwise call OnSelchangeModel as the index changes; the first
    // description is shown by hand below instead.
    const QSignalBlocker blocker(model);
    model->clear();
    for (const QString& name : m_Names)
        model->addItem(name);
    model->setCurrentIndex(m_Names.empty() ? -1 : 0);
    if (!m_Descriptions.empty()) {
        m_strDescription = m_Descriptions.front();
        ShowDescription(m_strDescription);
    }
    return TRUE;
}

void CModelSelectBase::ReadSpecFile(const QString& path)
{
    // Starts from copies, so a failed read leaves the members as they were: empty, when called
    // from OnInitDialog, which then selects nothing.
    ModelList list{m_Names, m_Descriptions};
    if (!ReadModelListFile(path, LoadString(m_typeMarkerString), &list))
        return;
    m_Names = std::move(list.names);
    m_Descriptions = std::move(list.descriptions);
}

CModelSelectBase::Row CModelSelectBase::FrequencyRow(int id, const QString& label)
{
    return {id, label, {QStringLiteral("50.00"), QStringLiteral("60.00")}};
}

void CModelSelectBase::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, kDescription, m_strDescription);
    DDX_CBIndex(pDX, kModelCombo, m_nModel);
}

void CModelSelectBase::OnSelchangeModel()
{
    // No selection gives index -1, which shows an empty description.
    const int index = m_nModel = Item<QComboBox>(kModelCombo)->currentIndex();
    m_strDescription = index >= 0 && index < int(m_Descriptions.size()) ? m_Descriptions[size_t(index)] : QString();
    ShowDescription(m_strDescription);
}

void CModelSelectBase::OnOK()
{
    m_strModel = GetDlgItemText(kModelCombo);
    CDialog::OnOK();
}

void CModelSelectBase::ShowDescription(const QString& description)
{
    // The descriptions end their lines with "\r\n"; the label gets plain "\n", while
    // m_strDescription keeps both characters.
    SetDlgItemText(kDescription, QString(description).remove(u'\r'));
}
