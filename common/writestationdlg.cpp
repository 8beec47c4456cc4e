/*
 * Asks which stations a write goes to and leaves the answer in m_Stations. The constructor builds
 * the controls, OnInitDialog fills them with the starting text, and the two radio handlers just
 * switch the station box on or off. Nothing is judged until OnOK, which reads the controls through
 * DoDataExchange, then either takes the broadcast or parses the text and compares it with the
 * linked stations. A refusal keeps the dialog open for another try, so m_Stations counts only
 * after IDOK.
 */
#include "common/writestationdlg.h"
#include "platform/dataexchange.h"
#include "platform/messagebox.h"
#include "platform/stringtable.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

CWriteStationDlgBase::CWriteStationDlgBase(const WriteStationTexts& texts, std::vector<int> linked, QString initialText,
                                           QWidget* parent)
    : CDialog(144, parent)
    , m_texts(texts)
    , m_linked(std::move(linked))
    , m_initialText(std::move(initialText))
{
    setWindowTitle(QStringLiteral("Write"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Station"), this);
    auto* inGroup = new QVBoxLayout(group);
    auto* single = new QHBoxLayout;
    single->addWidget(AddControl(IDC_SINGLE, new QRadioButton(QStringLiteral("Single"), group)));
    auto* edit = AddControl(IDC_STATIONS, new QLineEdit(group));
    single->addWidget(edit, 1);
    inGroup->addLayout(single);
    inGroup->addWidget(new QLabel(QStringLiteral("(Single or specified range, e.g.: 1,3,5-12)"), group));
    inGroup->addWidget(AddControl(IDC_ALL_INVERTER, new QRadioButton(QStringLiteral("All Inverter"), group)));
    layout->addWidget(group);
    // The order here gives m_nMode its values: IDC_SINGLE is 0 and IDC_ALL_INVERTER is 1, the
    // value OnOK tests for.
    SetRadioGroup({IDC_SINGLE, IDC_ALL_INVERTER});

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AddButton(IDOK, QStringLiteral("OK"), true));
    buttons->addWidget(AddButton(IDCANCEL, QStringLiteral("Cancel")));
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Item<QRadioButton>(IDC_SINGLE), &QRadioButton::clicked, this, [this] { OnSingle(); });
    connect(Item<QRadioButton>(IDC_ALL_INVERTER), &QRadioButton::clicked, this, [this] { OnAllInverter(); });
}

BOOL CWriteStationDlgBase::OnInitDialog()
{
    // Set before the base call, which moves them into the controls through DoDataExchange; values
    // set later would not show.
    m_nMode = 0;
    m_strStations = m_initialText;
    CDialog::OnInitDialog();
    // Qt emits clicked for a user's click but not for a check set by code, so the box is enabled
    // here to match mode 0.
    EnableDlgItem(IDC_STATIONS, true);
    // Typing goes into the station box and replaces the list it offers, so
    // Enter never writes to a list the user meant to change.
    auto* edit = Item<QLineEdit>(IDC_STATIONS);
    edit->setFocus();
    edit->selectAll();
    return FALSE; // the focus is set
}

void CWriteStationDlgBase::DoDataExchange(CDataExchange* pDX)
{
    DDX_Radio(pDX, IDC_SINGLE, m_nMode);
    DDX_Text(pDX, IDC_STATIONS, m_strStations);
}

void CWriteStationDlgBase::OnSingle() { EnableDlgItem(IDC_STATIONS, true); }

void CWriteStationDlgBase::OnAllInverter() { EnableDlgItem(IDC_STATIONS, false); }

void CWriteStationDlgBase::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_nMode == 1) {
        m_Stations = {0};
        EndDialog(IDOK);
        return;
    }
    if (m_strStations.isEmpty()) {
        AfxMessageBox(m_texts.emptyList, MB_OK);
        return;
    }
    m_Stations.clear();
    if (!ParseStationList(&m_Stations, m_strStations, m_texts.list))
        return;
    // Finds the first station in list order outside the link: with 1 to 3 linked, a list of 1, 3,
    // 5, 6 stops at 5, and the message names just that one.
    const auto unlinked = std::find_if(m_Stations.begin(), m_Stations.end(), [this](int station) {
        return std::find(m_linked.begin(), m_linked.end(), station) == m_linked.end();
    });
    if (unlinked != m_Stations.end()) {
        AfxMessageBox(FormatString(m_texts.notLinked, *unlinked), MB_OK);
        auto* edit = Item<QLineEdit>(IDC_STATIONS);
        edit->setFocus();
        edit->selectAll();
        return;
    }
    EndDialog(IDOK);
}
