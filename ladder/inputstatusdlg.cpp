/*
 * Shows the inputs and M relays as two rows of buttons and turns a click into a change of state. A
 * button's id is the first id of its row plus n - 1, and InputButton, MButton and OnCommand all
 * convert by that rule. A click changes the view's state table first, then the button's face, and
 * last the cell states and the drawn ladder that follow from it.
 */
#include "ladder/inputstatusdlg.h"

#include "ladder/ladderviewcontext.h"
#include "platform/stringtable.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kMRelays = 15;
constexpr int kInputRowY = 11;
constexpr int kMRowY = 41;

QPixmap Face(int bitmapId) { return QPixmap(ResourceBundle::Path(QStringLiteral("bitmap%1.png").arg(bitmapId))); }
} // namespace

CInputStatusDlg::CInputStatusDlg(LadderViewContext* view, QWidget* parent)
    : CDialog(kTemplateId, parent)
    , m_pView(view)
    , m_nFirstInput(view->Settings().inputToolFirstButton)
    , m_nInputs(view->Settings().inputCount)
{
    setWindowTitle(QStringLiteral("Input Status Tool"));
    setModal(false);
    SetTemplate(QStringLiteral("Tahoma"), 10, 178, 67);

    const auto label = [this](const QString& text, int x, int y) {
        auto* l = new QLabel(text, this);
        l->setGeometry(MapDialogRect(x, y, 10, 9));
    };
    // Headings are 9 units high and start 9 above the buttons, so they sit right on top; columns
    // are 10 units apart, the width of a button.
    const auto row = [&](int firstId, int count, int y, const QString& name, auto heading) {
        label(name, 5, y + 1);
        for (int k = 0; k < count; ++k) {
            label(heading(k + 1), 18 + 10 * k, y - 9);
            QPushButton* button = AddButton(firstId + k, QString());
            button->setGeometry(MapDialogRect(18 + 10 * k, y, 10, 11));
            // Without default and focus handling the keyboard cannot press these buttons.
            button->setAutoDefault(false);
            button->setFocusPolicy(Qt::NoFocus);
            button->setProperty("face", -1);
        }
    };
    row(m_nFirstInput, m_nInputs, kInputRowY, QStringLiteral(" I"), [](int n) { return QString::asprintf("%2d", n); });
    // The relays are numbered in hexadecimal: 1-9, A-F.
    row(kFirstMButton, kMRelays, kMRowY, QStringLiteral("M"),
        [](int n) { return n < 10 ? QString::asprintf("%2d", n) : QString(QChar(u'A' + n - 10)); });

    // The two labels are never seen; they only hold the pictures that SetFace copies onto the
    // buttons.
    for (const auto& [id, bitmap] : {std::pair {kOnFace, kOnBitmap}, std::pair {kOffFace, kOffBitmap}}) {
        auto* picture = AddControl(id, new QLabel(this));
        picture->setPixmap(Face(bitmap));
        picture->hide();
    }
}

BOOL CInputStatusDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    return TRUE;
}

QPushButton* CInputStatusDlg::InputButton(int n) const
{
    return n >= 1 && n <= m_nInputs ? Item<QPushButton>(m_nFirstInput + n - 1) : nullptr;
}

QPushButton* CInputStatusDlg::MButton(int n) const
{
    return n >= 1 && n <= kMRelays ? Item<QPushButton>(kFirstMButton + n - 1) : nullptr;
}

int CInputStatusDlg::FaceOf(const QPushButton* button) { return button ? button->property("face").toInt() : -1; }

// The state is also kept in the face property, because FaceOf cannot read it back from an icon.
// Does nothing for a null button.
void CInputStatusDlg::SetFace(QPushButton* button, int state)
{
    const auto* picture = Item<QLabel>(state ? kOnFace : kOffFace);
    if (!button || !picture)
        return;
    const QPixmap face = picture->pixmap();
    button->setIcon(face);
    button->setIconSize(face.size());
    button->setProperty("face", state ? 1 : 0);
}

void CInputStatusDlg::RefreshButtons(LadderViewContext* view)
{
    UpdateData(TRUE);
    // There are no buttons to paint before the window is created.
    if (!view || !IsCreated())
        return;
    for (int n = 1; n <= m_nInputs; ++n)
        SetFace(InputButton(n), view->States().GetElementState('I', n));
    for (int n = 1; n <= kMRelays; ++n)
        SetFace(MButton(n), view->States().GetElementState('M', n));
}

void CInputStatusDlg::OnCommand(int id)
{
    LadderViewContext* view = m_pView;
    // While monitoring the click forces the element in the drive too.
    const auto toggle = [this, view](char letter, int n, QPushButton* button) {
        // The negation makes the new state exactly 0 or 1, whatever nonzero value stood for on.
        const int state = !view->States().GetElementState(letter, n);
        view->States().SetState(letter, n, state);
        SetFace(button, state);
        if (view->IsMonitoring()) {
            view->NoteForced(letter, n, state);
            // Inputs are named in hexadecimal and relays in decimal: number 12 gives I0C but M12.
            view->ForceInput(letter == 'I' ? QString::asprintf("I%02X", n) : QString::asprintf("M%02d", n), state);
        }
    };
    if (id >= m_nFirstInput && id < m_nFirstInput + m_nInputs) {
        // Inputs switch only while monitoring or simulating; the relays below switch at other
        // times too.
        if (view->IsMonitoring() || view->IsSimulating())
            toggle('I', id - m_nFirstInput + 1, InputButton(id - m_nFirstInput + 1));
    } else if (id >= kFirstMButton && id < kFirstMButton + kMRelays) {
        toggle('M', id - kFirstMButton + 1, MButton(id - kFirstMButton + 1));
    }
    if (const LadderProgram* program = view->GetDocument())
        view->States().UpdateCellStates(*program, 1, view->Settings().inputCount);
    view->InvalidateLadder();
}

void CInputStatusDlg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();
        return;
    default:
        CDialog::keyPressEvent(event);
    }
}
