#pragma once
// One strategy per kind of value control (combo, digit combos, text edit,
// int edit, unsigned edit): how the page engine builds a row's control,
// fills it from the document, exchanges it, checks it, takes its write
// value, stores it, hands it to Transmit Group and turns its value text
// into the register value. Internal to the engine (parampage.cpp).
#include "params/parampage.h"

class CDataExchange;

class RowKind {
public:
    static const RowKind& Of(ControlKind kind);

    virtual ~RowKind() = default;

    // The row's value control (for digit combos a box holding them).
    virtual QWidget* Build(CParamPage& page, int row) const = 0;
    // Shows the document's text.
    virtual void Fill(CParamPage& page, int row, const QString& stored) const = 0;
    virtual void Exchange(CParamPage& page, CDataExchange* pDX, int row) const;
    // ValidatePage's test of the row; false refuses it.
    virtual bool Validate(CParamPage& page, int row) const;
    // The Value step's text after the write check under the rules of a
    // drive's settings; none refuses it.
    virtual std::optional<QString> Value(CParamPage& page, int row, const ValueRules& rules) const = 0;
    // What OK stores; none leaves the entry as it is.
    virtual std::optional<QString> Store(const CParamPage& page, int row) const = 0;
    // What Transmit Group hands on for the row.
    virtual QString Transmit(const CParamPage& page, int row) const;
    // The register value of a value text under the rules of the drive it goes to.
    virtual std::optional<int> Register(const CParamPage& page, int row, const QString& text, const ValueRules& rules) const;

protected:
    static CParamPage::RowState& State(CParamPage& page, int row) { return page.m_rows[size_t(row)]; }
    static const CParamPage::RowState& State(const CParamPage& page, int row) { return page.m_rows[size_t(row)]; }
    static FamilyPolicy& PolicyOf(const CParamPage& page) { return page.m_policy; }
    static QLineEdit* BuildEdit(CParamPage& page, int row);
    // A list with the items the page's template gives it.
    static QComboBox* BuildCombo(CParamPage& page, int id, QWidget* parent);
    static QString ShowText(const CParamPage& page, int row, const QString& stored) { return page.ShowText(row, stored); }
    static std::optional<QString> StoreText(const CParamPage& page, int row) { return page.StoreText(row); }
    static std::optional<QString> Test(const CParamPage& page, const QString& text, const Check& check) { return page.TestText(text, check); }
    // Both of the row's checks, OK's and the write button's (valuecheck.h).
    static std::optional<QString> TestRow(const CParamPage& page, int row, const QString& text, const ValueRules& rules)
    {
        return TestRowText(page.Row(row), text, rules);
    }
    static QString Formatted(const CParamPage& page, int row, const QString& text, const Keyed<int>& decimals, TextRule rule)
    {
        return page.Formatted(row, text, decimals, rule);
    }
    static std::optional<int> RegisterValue(const CParamPage& page, int row, const QString& text) { return page.RegisterValue(row, text); }
    static std::optional<int> ComboValue(const CParamPage& page, int row) { return page.ComboValue(row); }
    static std::optional<QString> DigitText(const CParamPage& page, int row) { return page.DigitText(row); }
    static QString EntryText(const CParamPage& page, int row);
    static void Refuse(CParamPage& page, int row) { page.RefuseValue(row); }
};
