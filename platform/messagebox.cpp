#include "platform/messagebox.h"
#include "platform/dialog.h"
#include "platform/modalhook.h"
#include "platform/screenfit.h"
#include "platform/stopbehindmodal.h"
#include "platform/stopinput.h"
#include "platform/stringtable.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>
#include <private/qhighdpiscaling_p.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {
ModalHook* g_hook = nullptr;
QString g_caption;
// The events being said, the latest last.
std::vector<MessageNote*>& Notes()
{
    static std::vector<MessageNote*> notes;
    return notes;
}

// The sentences of a note that text does not hold already; empty when it
// says them all.
QString Unsaid(const QString& note, const QString& text)
{
    static const QRegularExpression sentenceEnd(QStringLiteral("(?<=[.!?] )|(?<=[。！？])"));
    QStringList unsaid;
    for (const QString& sentence : note.split(sentenceEnd, Qt::SkipEmptyParts)) {
        if (!text.contains(sentence.trimmed()))
            unsaid << sentence.trimmed();
    }
    return unsaid.join(u' ');
}

std::optional<QStyle::StandardPixmap> IconOf(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR: return QStyle::SP_MessageBoxCritical;
    case MB_ICONQUESTION: return QStyle::SP_MessageBoxQuestion;
    case MB_ICONWARNING: return QStyle::SP_MessageBoxWarning;
    case MB_ICONINFORMATION: return QStyle::SP_MessageBoxInformation;
    default: return std::nullopt;
    }
}

// The buttons of a box, the default first; the last is the answer of
// Escape and of the window's close box.
std::vector<std::pair<int, QDialogButtonBox::StandardButton>> ButtonsOf(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, QDialogButtonBox::Ok}, {IDCANCEL, QDialogButtonBox::Cancel}};
    case MB_YESNO: return {{IDYES, QDialogButtonBox::Yes}, {IDNO, QDialogButtonBox::No}};
    case MB_YESNOCANCEL:
        return {{IDYES, QDialogButtonBox::Yes}, {IDNO, QDialogButtonBox::No}, {IDCANCEL, QDialogButtonBox::Cancel}};
    default: return {{IDOK, QDialogButtonBox::Ok}};
    }
}

// What a key does to the text's scroll pane: the buttons keep the focus
// (Tab, Space, Left and Right stay theirs).
std::optional<QAbstractSlider::SliderAction> ScrollOf(int key)
{
    switch (key) {
    case Qt::Key_Up: return QAbstractSlider::SliderSingleStepSub;
    case Qt::Key_Down: return QAbstractSlider::SliderSingleStepAdd;
    case Qt::Key_PageUp: return QAbstractSlider::SliderPageStepSub;
    case Qt::Key_PageDown: return QAbstractSlider::SliderPageStepAdd;
    case Qt::Key_Home: return QAbstractSlider::SliderToMinimum;
    case Qt::Key_End: return QAbstractSlider::SliderToMaximum;
    default: return std::nullopt;
    }
}

// The least size, from wanted on, that the window manager keeps whole. At
// a fractional scale the toolkit has it size a window in steps from nought
// (2 pixels at 1.5 and 1.75), and a size between two steps comes back
// rounded down: a pixel short of the text, which then scrolls.
QSize WholeSize(const QSize& wanted, const QWindow* window)
{
    const QSize step = QHighDpi::toNativePixels(QSize(1, 1), window);
    const auto kept = [&step, window](const QSize& size) {
        const QSize pixels = QHighDpi::toNativePixels(size, window);
        return QHighDpi::fromNativePixels(QSize(pixels.width() / step.width() * step.width(),
                                                pixels.height() / step.height() * step.height()),
                                          window);
    };
    QSize size = wanted;
    while (kept(size).width() < wanted.width())
        size.rwidth()++;
    while (kept(size).height() < wanted.height())
        size.rheight()++;
    return size;
}

// A message's text at the size measured for it, which its scroll pane asks
// for whole.
class MeasuredText : public QLabel {
public:
    using QLabel::QLabel;
    QSize sizeHint() const override { return minimumSize(); }
};

// The window of a message box: its icon, its text in a scroll pane and its
// buttons. Like every dialog it keeps to its screen (FitToScreen): a text
// larger than the screen scrolls in the pane, the buttons stay in view.
class CMessageBox : public CDialog {
public:
    CMessageBox(const QString& text, const QString& caption, UINT type, QWidget* parent)
        : CDialog(0, parent)
        , m_text(new MeasuredText)
        , m_pane(new CScrollPane(m_text))
    {
        setWindowTitle(caption);
        auto* grid = new QGridLayout(this);
        if (const std::optional<QStyle::StandardPixmap> icon = IconOf(type)) {
            const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
            const QIcon standard = style()->standardIcon(*icon, nullptr, this);
            auto* picture = new QLabel;
            picture->setPixmap(standard.pixmap(QSize(size, size), devicePixelRatio()));
            grid->addWidget(picture, 0, 0, Qt::AlignTop);
        }
        m_text->setTextFormat(Qt::PlainText);
        m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Tab and Space stay with the buttons, as in any message box.
        m_pane->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(m_pane, 0, 1);
        auto* row = new QDialogButtonBox;
        row->setCenterButtons(style()->styleHint(QStyle::SH_MessageBox_CenterButtons, nullptr, this));
        const auto buttons = ButtonsOf(type);
        for (const auto& [answer, standard] : buttons) {
            QPushButton* button = AddControl(answer, row->addButton(standard));
            m_buttons.push_back(button);
            button->installEventFilter(this);
            connect(button, &QPushButton::clicked, this, [this, answer = answer] { EndDialog(answer); });
        }
        grid->addWidget(row, 1, 0, 1, 2);
        m_escapeAnswer = buttons.back().first;
        auto* first = Item<QPushButton>(buttons.front().first);
        first->setDefault(true);
        first->setFocus(); // once in the window: a new parent drops the focus given before
        SetText(text);
    }

    QString MessageText() const override { return m_text->text(); }

    // Sized to the text, and fitted to the screen anew while it shows.
    void SetText(const QString& text)
    {
        m_text->setText(text);
        m_text->setWordWrap(false);
        m_text->setMinimumSize(0, 0);
        QSize size = m_text->QLabel::sizeHint();
        // As wide as its longest line; wider than half the screen (at most
        // 500), it wraps there, or at its longest word.
        const int wrap = std::min(screen()->availableGeometry().width() / 2, 500);
        if (size.width() > wrap) {
            m_text->setWordWrap(true);
            const int width = std::max(wrap, m_text->QLabel::minimumSizeHint().width());
            size = QSize(width, m_text->heightForWidth(width));
        }
        m_text->setMinimumSize(size);
        m_pane->updateGeometry();
        // Free of its last size: a shorter text shrinks it.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(WholeSize(sizeHint(), windowHandle()));
        if (isVisible()) {
            FitToScreen(this);
            KeepSize();
        }
    }

    void OnCancel() override { EndDialog(m_escapeAnswer); }

protected:
    void showEvent(QShowEvent* event) override
    {
        CDialog::showEvent(event); // fitted to the screen
        KeepSize();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (QPushButton* button = ButtonOfLetter(*event)) {
            // At once, not as a click drawn out: a Return typed right after
            // must not press the default button.
            button->click();
            return;
        }
        if (!Scrolled(*event))
            CDialog::keyPressEvent(event);
    }
    // A button takes the arrows itself: they scroll the text all the same.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && Scrolled(*static_cast<QKeyEvent*>(event)))
            return true;
        return CDialog::eventFilter(watched, event);
    }

private:
    // The one size its text and the screen give it: a window manager offers
    // no maximise (nor a resize) for a window of one size.
    void KeepSize() { setFixedSize(size()); }

    bool Scrolled(const QKeyEvent& event)
    {
        const std::optional<QAbstractSlider::SliderAction> scroll = ScrollOf(event.key());
        if (scroll)
            m_pane->verticalScrollBar()->triggerAction(*scroll);
        return scroll.has_value();
    }

    // The button whose letter (its mnemonic, "&No", "否(&N)") the key is,
    // typed alone, as any message box takes it.
    QPushButton* ButtonOfLetter(const QKeyEvent& event) const
    {
        if (event.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
            return nullptr;
        for (QPushButton* button : m_buttons) {
            const QKeySequence letter = button->shortcut();
            if (!letter.isEmpty() && letter[0].key() == event.key())
                return button;
        }
        return nullptr;
    }

    QLabel* m_text;
    CScrollPane* m_pane;
    std::vector<QPushButton*> m_buttons;
    int m_escapeAnswer = IDCANCEL;
};
} // namespace

void SetModalHook(ModalHook* hook) { g_hook = hook; }
ModalHook* CurrentModalHook() { return g_hook; }

void SetMessageBoxCaption(const QString& caption) { g_caption = caption; }

int AfxMessageBox(const QString& text, UINT type)
{
    return MessageBoxWithCaption(text, g_caption.isEmpty() ? QCoreApplication::applicationName() : g_caption, type);
}

MessageNote::MessageNote() { Notes().push_back(this); }

MessageNote::~MessageNote() { std::erase(Notes(), this); }

void MessageNote::Add(const QString& note)
{
    if (m_shown)
        m_shown->Append(note);
    else if (!m_pending.contains(note))
        m_pending << note;
}

void MessageNote::Withdraw(const QString& note)
{
    if (!m_pending.removeOne(note) && m_shown)
        m_shown->Remove(note);
}

void MessageNote::SayRest()
{
    const QString rest = std::exchange(m_pending, {}).join(u'\n');
    if (!rest.isEmpty())
        AfxMessageBox(rest, MB_OK | MB_ICONWARNING);
}

ShownMessage::ShownMessage(const QString& text)
    : m_text(text)
{
    if (Notes().empty())
        return;
    m_note = Notes().back();
    m_covered = std::exchange(m_note->m_shown, this);
    for (const QString& note : std::exchange(m_note->m_pending, {}))
        Add(note);
}

ShownMessage::~ShownMessage()
{
    if (m_note && std::ranges::find(Notes(), m_note) != Notes().end())
        m_note->m_shown = m_covered;
}

void ShownMessage::ShownIn(QWidget* window)
{
    if (!m_note)
        return;
    m_window = window;
    StopInput::KeepStopsUncovered(window);
}

bool ShownMessage::Add(const QString& note)
{
    if (std::ranges::find(m_notes, note, &Added::note) != m_notes.end())
        return false;
    const QString said = Unsaid(note, m_text);
    if (said.isEmpty())
        return false;
    m_text += u'\n' + said;
    m_notes.push_back({note, said});
    return true;
}

void ShownMessage::Append(const QString& note)
{
    if (Add(note))
        Changed();
}

void ShownMessage::Remove(const QString& note)
{
    const auto added = std::ranges::find(m_notes, note, &Added::note);
    if (added == m_notes.end())
        return;
    m_text.remove(m_text.lastIndexOf(u'\n' + added->said), added->said.size() + 1);
    m_notes.erase(added);
    Changed();
}

void ShownMessage::Changed()
{
    if (m_changed)
        m_changed(m_text);
    // Resized, it may cover a STOP now.
    if (m_window)
        StopInput::KeepStopsUncovered(m_window);
    if (g_hook)
        g_hook->MessageChanged(m_text);
}

int MessageBoxWithCaption(const QString& message, const QString& caption, UINT type)
{
    ShownMessage shown(message);
    if (g_hook) {
        if (const std::optional<int> answer = g_hook->MessageBox(shown.Text(), caption, type))
            return *answer;
    }

    CMessageBox box(shown.Text(), caption, type, QApplication::activeWindow());
    shown.OnChange([&box](const QString& text) { box.SetText(text); });
    shown.ShownIn(&box);
    return box.exec();
}

bool OfferToSave(const QString& question, UINT icon, const std::function<BOOL()>& save)
{
    switch (AfxMessageBox(question, MB_YESNOCANCEL | icon)) {
    case IDYES:
        return save();
    case IDNO:
        return true;
    default:
        return false;
    }
}

int AfxMessageBox(UINT stringId, UINT type)
{
    return AfxMessageBox(LoadString(stringId), type);
}
