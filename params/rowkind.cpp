#include "params/rowkind.h"
#include "params/pageresources.h"
#include "params/valuecheck.h"
#include "params/valuetext.h"
#include "platform/dataexchange.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

void RowKind::Exchange(CParamPage&, CDataExchange*, int) const { }

bool RowKind::Validate(CParamPage&, int) const { return true; }

QString RowKind::Transmit(const CParamPage& page, int row) const
{
    // Without a value of its own (a list without a selection) the entry's
    // stored text goes, as OK keeps it.
    const std::optional<QString> text = StoreText(page, row);
    return text ? *text : EntryText(page, row);
}

std::optional<int> RowKind::Register(const CParamPage& page, int row, const QString& text, const ValueRules& rules) const
{
    return rules.TextToRegister(page.Row(row).reg, text);
}

QString RowKind::EntryText(const CParamPage& page, int row)
{
    return page.HasEntry(row) ? page.m_policy.EntryValue(page.Group(), page.EntryBase() + row) : QString();
}

QLineEdit* RowKind::BuildEdit(CParamPage& page, int row)
{
    auto* edit = page.AddControl(page.Row(row).id, new QLineEdit(&page));
    edit->setFixedWidth(110);
    QObject::connect(edit, &QLineEdit::textChanged, &page, [&page, row] { page.OnChangeEdit(row); });
    return edit;
}

QComboBox* RowKind::BuildCombo(CParamPage& page, int id, QWidget* parent)
{
    auto* combo = page.AddControl(id, new QComboBox(parent));
    combo->addItems(PageItems(page.TemplateId(), id));
    return combo;
}

namespace {

// A drop-down list: the value is the selected item through the row's map.
class ComboKind : public RowKind {
public:
    QWidget* Build(CParamPage& page, int row) const override
    {
        const ParamRow& r = page.Row(row);
        auto* combo = BuildCombo(page, r.id, &page);
        combo->setMinimumWidth(220);
        State(page, row).digits = {combo};
        return combo;
    }
    void Fill(CParamPage& page, int row, const QString& stored) const override
    {
        // A list of the last digit keeps the digits before it as they stand.
        const ParamRow& r = page.Row(row);
        QComboBox* combo = State(page, row).digits.front();
        if (r.keptDigits > 0) {
            State(page, row).text = stored.left(r.keptDigits);
            combo->setCurrentIndex(CAtoi(stored.right(1)));
            return;
        }
        combo->setCurrentIndex(r.map.Item(CAtoi(stored)));
    }
    std::optional<QString> Value(CParamPage& page, int row, const ValueRules&) const override
    {
        // A list without a selection has no value to send; kept digits
        // beyond a register's 16 bits are refused, not cut.
        constexpr int kRegisterMax = 0xFFFF;
        const std::optional<QString> value = Store(page, row);
        if (value && page.Row(row).keptDigits > 0 && CAtoi(*value) > kRegisterMax)
            return std::nullopt;
        return value;
    }
    std::optional<QString> Store(const CParamPage& page, int row) const override
    {
        const ParamRow& r = page.Row(row);
        if (r.keptDigits > 0) {
            const int last = State(page, row).digits.front()->currentIndex();
            return last < 0 ? std::nullopt : std::optional<QString>(State(page, row).text + QString::number(last));
        }
        const std::optional<int> value = ComboValue(page, row);
        return value ? std::optional<QString>(QString::number(*value)) : std::nullopt;
    }
    std::optional<int> Register(const CParamPage&, int, const QString& text, const ValueRules&) const override
    {
        return CAtoi(text);
    }
};

// One-digit lists side by side: stored as the digits joined, sent as the
// digits weighed by the row's base.
class DigitCombosKind : public RowKind {
public:
    QWidget* Build(CParamPage& page, int row) const override
    {
        const ParamRow& r = page.Row(row);
        auto* box = new QWidget(&page);
        auto* line = new QHBoxLayout(box);
        line->setContentsMargins(0, 0, 0, 0);
        auto& digits = State(page, row).digits;
        for (int d = 0; d < r.digitCount; ++d) {
            const int id = r.digitIds[size_t(d)];
            auto* combo = BuildCombo(page, id, box);
            combo->setMinimumWidth(40);
            line->addWidget(combo);
            digits.push_back(combo);
        }
        return box;
    }
    void Fill(CParamPage& page, int row, const QString& stored) const override
    {
        const auto& digits = State(page, row).digits;
        const qsizetype count = qsizetype(digits.size());
        // From the right, a text's digits stand at the end; one too long for
        // the lists shows zeros.
        const bool fromRight = page.Row(row).digitsFromRight;
        const qsizetype shift = fromRight ? (stored.size() <= count ? count - stored.size() : count) : 0;
        for (qsizetype d = 0; d < count; ++d) {
            const qsizetype at = d - shift;
            digits[size_t(d)]->setCurrentIndex(at >= 0 && at < stored.size() ? CAtoi(stored.mid(at, 1)) : 0);
        }
    }
    std::optional<QString> Value(CParamPage& page, int row, const ValueRules&) const override
    {
        return DigitText(page, row);
    }
    std::optional<QString> Store(const CParamPage& page, int row) const override { return DigitText(page, row); }
    std::optional<int> Register(const CParamPage& page, int row, const QString& text, const ValueRules&) const override
    {
        // Refused beyond the register's 16 bits rather than cut to them.
        constexpr int kRegisterMax = 0xFFFF;
        int value = 0;
        for (const QChar digit : text) {
            value = value * page.Row(row).digitBase + CAtoi(QString(digit));
            if (value > kRegisterMax)
                return std::nullopt;
        }
        return value;
    }
};

// Whether OK stores the row's text in the row's decimals (not as it stands).
bool StoredAsNumber(const ParamRow& row, const QString& text)
{
    return row.storeRule == TextRule::Format || (row.storeRule == TextRule::KeepDash && !text.startsWith(u'-'));
}

// An edit exchanged as text.
class TextEditKind : public RowKind {
public:
    QWidget* Build(CParamPage& page, int row) const override { return BuildEdit(page, row); }
    void Fill(CParamPage& page, int row, const QString& stored) const override
    {
        State(page, row).text = ShowText(page, row, stored);
    }
    void Exchange(CParamPage& page, CDataExchange* pDX, int row) const override
    {
        DDX_Text(pDX, page.Row(row).id, State(page, row).text);
    }
    bool Validate(CParamPage& page, int row) const override
    {
        // A tested row, and one stored in its decimals, must hold a value of
        // its parameter (never one OK would round). A placeholder the check
        // keeps is the project's: the rows judged here were typed into.
        const ParamRow& r = page.Row(row);
        const Check check = RowRange(r);
        QString& text = State(page, row).text;
        const std::optional<QString> passed = Test(page, text, check);
        if (!passed || IsPlaceholder(text, check))
            return false;
        if ((check.tested || StoredAsNumber(r, text)) && !RegisterValue(page, row, *passed))
            return false;
        text = *passed;
        return true;
    }
    std::optional<QString> Value(CParamPage& page, int row, const ValueRules& rules) const override
    {
        const ParamRow& r = page.Row(row);
        QString& text = State(page, row).text;
        const std::optional<QString> passed = TestRow(page, row, text, rules);
        if (passed && (r.write.tested || r.validate.tested))
            text = *passed; // the member takes the formatted text; the edit shows it at the next refresh
        return passed;
    }
    std::optional<QString> Store(const CParamPage& page, int row) const override
    {
        // A text that is no number has no value to format: the entry keeps its own.
        const ParamRow& r = page.Row(row);
        const QString& text = State(page, row).text;
        if (StoredAsNumber(r, text) && !IsNumberText(text))
            return std::nullopt;
        return Formatted(page, row, text, r.stored, r.storeRule);
    }
    QString Transmit(const CParamPage& page, int row) const override { return State(page, row).text; }
};

// An edit exchanged with an int or an unsigned member, with the exchange's
// own bounds where the row gives them.
class NumberEditKind : public RowKind {
public:
    explicit NumberEditKind(bool isUnsigned)
        : m_unsigned(isUnsigned)
    {
    }
    QWidget* Build(CParamPage& page, int row) const override { return BuildEdit(page, row); }
    void Fill(CParamPage& page, int row, const QString& stored) const override
    {
        if (m_unsigned)
            State(page, row).unumber = UINT(CAtoi(stored));
        else
            State(page, row).number = CAtoi(stored);
    }
    void Exchange(CParamPage& page, CDataExchange* pDX, int row) const override
    {
        const ParamRow& r = page.Row(row);
        auto& state = State(page, row);
        // A text its member cannot hold (empty, "12.5", "-") is refused as
        // the row's, with its range, whichever button asked.
        if (pDX->m_bSaveAndValidate && pDX->PrepareEditCtrl(r.id) && !MemberValue(r, TypedText(page, row))) {
            Refuse(page, row);
            pDX->Fail();
        }
        if (m_unsigned) {
            DDX_Text(pDX, r.id, state.unumber);
            if (r.exchangeBounded)
                DDV_MinMaxUInt(pDX, state.unumber, UINT(r.exchangeMin), UINT(r.exchangeMax));
        } else {
            DDX_Text(pDX, r.id, state.number);
            if (r.exchangeBounded)
                DDV_MinMaxInt(pDX, state.number, r.exchangeMin, r.exchangeMax);
        }
    }
    // The checks judge the text as typed ("-0" has a sign), the member
    // holds its number.
    bool Validate(CParamPage& page, int row) const override
    {
        return Test(page, TypedText(page, row), RowRange(page.Row(row))).has_value();
    }
    std::optional<QString> Value(CParamPage& page, int row, const ValueRules& rules) const override
    {
        if (!TestRow(page, row, TypedText(page, row), rules))
            return std::nullopt;
        return Number(page, row);
    }
    std::optional<QString> Store(const CParamPage& page, int row) const override { return Number(page, row); }
    // What the user typed, as its whole number where it is one: a page
    // Transmit does not exchange hands no member its text left behind, and
    // the group writer refuses a text that is no value by name.
    QString Transmit(const CParamPage& page, int row) const override
    {
        const std::optional<qlonglong> typed = MemberValue(page.Row(row), TypedText(page, row));
        return typed ? QString::number(*typed) : page.EditOf(row)->text();
    }

private:
    static QString TypedText(const CParamPage& page, int row) { return page.EditOf(row)->text().trimmed(); }

    QString Number(const CParamPage& page, int row) const
    {
        const auto& state = State(page, row);
        return m_unsigned ? QString::number(state.unumber) : QString::number(state.number);
    }
    bool m_unsigned;
};

} // namespace

const RowKind& RowKind::Of(ControlKind kind)
{
    static const ComboKind combo;
    static const DigitCombosKind digits;
    static const TextEditKind text;
    static const NumberEditKind number {false};
    static const NumberEditKind unsignedNumber {true};
    switch (kind) {
    case ControlKind::Combo: return combo;
    case ControlKind::DigitCombos: return digits;
    case ControlKind::TextEdit: return text;
    case ControlKind::IntEdit: return number;
    case ControlKind::UIntEdit: return unsignedNumber;
    }
    return text;
}
