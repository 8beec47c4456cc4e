#include "orca/modelselectdlg.h"
#include "orca/mainframe.h"
#include "orca/strings.h"
#include "platform/dataexchange.h"
#include "platform/stringtable.h"

#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orca {

namespace {
enum : int {
    kDescription = 1003,
    kProgram = 1001,
    kModel = 1002,
};
constexpr int kMinLineLength = 5;
constexpr int kClassDigit = 5; // "Orca-4015-H3": the voltage class
} // namespace

CModelSelectDlg::CModelSelectDlg(CMainFrame* mainFrame)
    : CDialog(131, mainFrame)
    , m_pMainFrame(mainFrame)
{
    setWindowTitle(QStringLiteral("Model Select"));
    auto* program = AddControl(kProgram, new QComboBox(this));
    program->addItems({QStringLiteral("Inverter parameter"), QStringLiteral("PLC Ladder")});
    program->setCurrentIndex(-1);
    auto* model = AddControl(kModel, new QComboBox(this));
    auto* description = AddControl(kDescription, new QLabel(this));
    description->setWordWrap(true);
    description->setTextFormat(Qt::PlainText);
    description->setMinimumSize(260, 60);
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    description->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Program:"), program);
    form->addRow(QStringLiteral("Model:"), model);
    auto* buttons = AddOkCancelRow();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(description, 1);
    layout->addLayout(buttons);

    connect(model, &QComboBox::currentIndexChanged, this, [this] { OnSelChangeModel(); });
}

void CModelSelectDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_CBIndex(pDX, kProgram, m_nProgram);
    DDX_CBIndex(pDX, kModel, m_nModel);
    DDX_Text(pDX, kDescription, m_strDescription);
}

BOOL CModelSelectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_strModel.clear();
    m_Models.clear();
    m_Descriptions.clear();
    LoadModelList(m_pMainFrame->m_strAppDir + QStringLiteral("Orca.spe"));

    auto* model = Item<QComboBox>(kModel);
    const QSignalBlocker blocker(model);
    model->clear();
    for (const QString& name : m_Models)
        model->addItem(name);
    model->setCurrentIndex(m_Models.empty() ? -1 : 0);
    if (!m_Descriptions.empty())
        SetDlgItemText(kDescription, m_Descriptions.front());
    return TRUE;
}

void CModelSelectDlg::OnSelChangeModel()
{
    m_nModel = Item<QComboBox>(kModel)->currentIndex();
    m_strDescription = m_nModel >= 0 && m_nModel < int(m_Descriptions.size()) ? m_Descriptions[size_t(m_nModel)]
                                                                              : QString();
    SetDlgItemText(kDescription, m_strDescription);
}

void CModelSelectDlg::OnOK()
{
    m_strModel = GetDlgItemText(kModel);
    m_nProgram = Item<QComboBox>(kProgram)->currentIndex();
    m_pMainFrame->m_strModel = m_strModel;
    m_pMainFrame->m_nFreqBase = m_nFreqBase;
    if (m_strModel.size() > kClassDigit) {
        if (m_strModel[kClassDigit] == u'4')
            m_pMainFrame->m_nVoltageClass = 4;
        else if (m_strModel[kClassDigit] == u'2')
            m_pMainFrame->m_nVoltageClass = 2;
    }
    CDialog::OnOK();
}

void CModelSelectDlg::LoadModelList(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    const QString typeTag = LoadString(IDS_MODEL_TYPE_TAG);
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromLocal8Bit(raw).trimmed();
        if (line.size() < kMinLineLength)
            continue;
        if (line.startsWith(typeTag)) {
            QString name = line.mid(typeTag.size());
            name.chop(1);
            m_Models.push_back(name);
            m_Descriptions.emplace_back();
            continue;
        }
        // Lines before the first model describe nothing.
        if (m_Models.empty())
            continue;
        m_Descriptions.back() += line + u'\n';
    }
}

} // namespace orca
