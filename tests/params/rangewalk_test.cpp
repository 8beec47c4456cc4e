// Every page row of the three families under every drive setting the rows
// depend on: the range a row shows is the range its parameter's values are
// judged by (both ends pass, one step beyond fails), the data file's range
// of the parameter, where its help gives one, is that range too, and every
// value a Read stores from a drive at the data file's limits is a value.
// Every factory value passes as well; a decimal more than the row keeps
// and a sign where the range has no negative value are no value; zeros in
// front change no value. And each end of every edit row's shown range, one
// step beyond it and those texts that are no value can be typed key by key
// into the emptied edit, where they stand as typed; the write button refuses
// all but the ends, naming the row and its range, before the station
// dialog and any frame. Every edit refuses a key no number has.
#include "lynx/lynxdoc.h"
#include "lynx/modeltable.h"
#include "lynx/valueformat.h"
#include "lynx/valuerules.h"
#include "orca/orcadoc.h"
#include "orca/valuerules.h"
#include "params/lynx/lynxpages.h"
#include "params/orca/orcapages.h"
#include "params/paramlabel.h"
#include "params/parampage.h"
#include "params/valuecheck.h"
#include "params/wren/wrenpages.h"
#include "platform/stringtable.h"
#include "wren/factoryvalues.h"
#include "wren/valuerules.h"
#include "params/lynx/lynxpagerows.h"
#include "params/orca/orcalinkededitor.h"
#include "params/wren/wrenlinkededitor.h"
#include "support/edittyping.h"

#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace rangewalk {

struct Range {
    double lo = 0, hi = 0;
    bool operator==(const Range&) const = default;
};

// "lo~hi" or "lo-hi" at the start of a range text, after any words before
// it; none for a text that shows no range (a list's legend, an empty text).
std::optional<Range> ParseRange(const QString& text, bool hex)
{
    static const QRegularExpression number(QStringLiteral(R"((-?\d+(?:\.\d+)?)\s*[~-]\s*(\d+(?:\.\d+)?)(?![\d:]))"));
    static const QRegularExpression hexDigits(QStringLiteral(R"(^([0-9A-F]+)~([0-9A-F]+)$)"));
    const QRegularExpressionMatch m = (hex ? hexDigits : number).match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    if (hex)
        return Range {double(m.captured(1).toInt(nullptr, 16)), double(m.captured(2).toInt(nullptr, 16))};
    return Range {m.captured(1).toDouble(), m.captured(2).toDouble()};
}

// The range a data file's help gives: "设定范围: 0.1~3600.0s", "1~400, in
// units of 2 ms", or one range per voltage class ("200V级: 170.0~264.0V
// 400V级: 323.0~528.0V"); none for a list's legend or a text without one.
std::optional<Range> HelpRange(const QString& help, std::optional<int> voltageClass)
{
    static const QRegularExpression byClass(
        QStringLiteral(R"(^200V级: (\d+(?:\.\d+)?)~(\d+(?:\.\d+)?)V\s+400V级: (\d+(?:\.\d+)?)~(\d+(?:\.\d+)?)V)"));
    static const QRegularExpression plain(
        QStringLiteral(R"(^(?:设定范围: )?(\d+(?:\.\d+)?)~(\d+(?:\.\d+)?)(?![\d:]))"));
    if (const QRegularExpressionMatch m = byClass.match(help); m.hasMatch()) {
        if (!voltageClass)
            return std::nullopt;
        const int first = *voltageClass == 2 ? 1 : 3;
        return Range {m.captured(first).toDouble(), m.captured(first + 1).toDouble()};
    }
    if (const QRegularExpressionMatch m = plain.match(help); m.hasMatch())
        return Range {m.captured(1).toDouble(), m.captured(2).toDouble()};
    return std::nullopt;
}

QString Code(int reg) { return QString::asprintf("%02d-%02d", (reg >> 8) & 0xFF, reg & 0xFF); }

// The text of a range's end as a user types it: hexadecimal digits, or the
// decimals of the parameter's value.
QString EndText(double v, bool hex, int decimals)
{
    return hex ? QString::number(qRound(v), 16).toUpper() : QString::number(v, 'f', decimals);
}

// The text with a zero in front of its digits ("-05.0" of "-5.0"): the same
// value, except in a field that keeps its digits as typed.
QString WithLeadingZero(const QString& text)
{
    return text.startsWith(u'-') ? QStringLiteral("-0") + text.mid(1) : u'0' + text;
}
bool KeepsDigits(const ParamRow& row) { return RowRange(row).hex || RowRange(row).places > 0; }

// The range a row shows: its range static's, else its own.
std::optional<Range> ShownRange(const ParamRow& row, const ValueRules& rules)
{
    const bool hex = RowRange(row).hex;
    if (row.rangeText.staticId != 0) {
        const QString label = RangeStaticText(row, rules).value_or(QString::fromUtf8(row.rangeText.templateText));
        if (const std::optional<Range> shown = ParseRange(label, hex))
            return shown;
    }
    const std::optional<QString> own = RangeLimitsText(row, rules);
    return own ? ParseRange(*own, false) : std::nullopt;
}

// Texts that are no value of a row whose range is shown: one decimal more
// than the row keeps (a point and a digit on a row of whole numbers), within
// the range, and a sign where the range holds no negative value. None for a
// hexadecimal row, whose box takes no point or sign.
QStringList NoValueTexts(const Range& shown, bool hex, int decimals)
{
    if (hex)
        return {};
    const double inside = shown.lo <= 0 && shown.hi >= 0 ? 0.0 : shown.lo > 0 ? shown.lo : shown.hi;
    QStringList texts {EndText(inside, false, decimals) + (decimals == 0 ? QStringLiteral(".5") : QStringLiteral("1"))};
    if (shown.lo >= 0)
        texts << u'-' + EndText(shown.lo, false, decimals);
    return texts;
}

// What a press of a row's write button did with a text that is no value of
// the row: "" when it refused it with the range and sent nothing.
using PressBeyond = std::function<QString(CParamPage& page, int row, const Range& shown)>;

// Types, key by key into the emptied edit of every changeable edit row
// whose range is shown, each end of the range, one step beyond each end and
// the texts of NoValueTexts: "GG-NN typed "text": "shown"" for each text that
// does not stand as typed. With press, each text but the ends goes to the
// row's write button, which must refuse it and send nothing. The row is
// left holding its upper end.
QStringList TypingFaults(const CParamGroupDlg& editor, const ValueRules& rules, const PressBeyond& press = {})
{
    QStringList found;
    for (CParamPage* page : editor.Pages()) {
        for (int r = 0; r < page->RowCount(); ++r) {
            const ParamRow& row = page->Row(r);
            QLineEdit* edit = page->EditOf(r);
            if (!edit || !edit->isEnabled() || row.readOnly || !page->UserCanChange(r))
                continue;
            const std::optional<Range> shown = ShownRange(row, rules);
            if (!shown)
                continue;
            const bool hex = RowRange(row).hex;
            const int decimals = hex ? 0 : rules.ValueDecimals(row.reg);
            const auto typeInto = [&](const QString& text) {
                edit->setFocus();
                edit->selectAll();
                TypeKeys(edit, QStringLiteral("\b"));
                TypeKeys(edit, text);
                return edit->text();
            };
            const auto fault = [&](const QString& text, const QString& what) {
                found << QStringLiteral("%1 typed \"%2\": %3").arg(Code(row.reg), text, what);
            };
            const double step = std::pow(10.0, -decimals);
            QStringList refused = NoValueTexts(*shown, hex, decimals);
            for (const double beyond : {shown->lo - step, shown->hi + step})
                if (!hex || beyond >= 0)
                    refused << EndText(beyond, hex, decimals);
            if (!KeepsDigits(row))
                refused << WithLeadingZero(EndText(shown->hi + step, hex, decimals));
            for (const QString& text : refused) {
                if (const QString typed = typeInto(text); typed != text)
                    fault(text, u'"' + typed + u'"');
                else if (press)
                    if (const QString pressed = press(*page, r, *shown); !pressed.isEmpty())
                        fault(text, QStringLiteral("pressed: ") + pressed);
            }
            for (const double end : {shown->lo, shown->hi}) {
                const QString text = EndText(end, hex, decimals);
                if (const QString typed = typeInto(text); typed != text)
                    fault(text, u'"' + typed + u'"');
            }
        }
    }
    return found;
}

// A letter, a space and a '+' typed after a digit into every edit a user
// can change, filtered by its row or not: "GG-NN key "k": "shown"" for each
// that stands.
QStringList KeyFaults(const CParamGroupDlg& editor)
{
    QStringList found;
    for (CParamPage* page : editor.Pages()) {
        for (int r = 0; r < page->RowCount(); ++r) {
            QLineEdit* edit = page->EditOf(r);
            if (!edit || !edit->isEnabled() || !page->UserCanChange(r))
                continue;
            for (const QString& key : {QStringLiteral("x"), QStringLiteral(" "), QStringLiteral("+")}) {
                edit->setFocus();
                edit->selectAll();
                TypeKeys(edit, QStringLiteral("\b1") + key);
                if (edit->text() != QStringLiteral("1"))
                    found << QStringLiteral("%1 key \"%2\": \"%3\"").arg(Code(page->Row(r).reg), key, edit->text());
            }
        }
    }
    return found;
}

// One family under one drive setting.
struct Walk {
    const ParamValueRule& rule;
    const ValueRules& rules;
    QString setting;         // for the trace
    const ParamTable& table; // factory values and the data file's help
    // A Read's text of a register value; none: the help gives no ranges.
    std::function<QString(int group, int entry, int value)> readText;
};

// "GG-NN what" for each fault found.
QStringList RowFaults(const Walk& w)
{
    QStringList found;
    const auto fault = [&](const ParamRow& row, const QString& what) { found << Code(row.reg) + u' ' + what; };
    for (const PageDef* page : w.rule.Pages()) {
        for (int r = 0; r < int(page->rows.size()); ++r) {
            const ParamRow& row = page->rows[size_t(r)];
            const int entry = page->entryBase + r;
            if (size_t(page->group) >= w.table.size() || size_t(entry) >= w.table[size_t(page->group)].entries.size())
                continue;
            const ParamEntry& data = w.table[size_t(page->group)].entries[size_t(entry)];
            const auto isValue = [&](const QString& text) { return IsRowValue(*page, r, text, w.rules); };
            if (!isValue(data.value))
                fault(row, QStringLiteral("factory \"%1\" refused").arg(data.value));
            if (row.readOnly || row.control == ControlKind::Combo || row.control == ControlKind::DigitCombos)
                continue;

            const bool hex = RowRange(row).hex;
            const int decimals = hex ? 0 : w.rules.ValueDecimals(row.reg);
            const double step = std::pow(10.0, -decimals);
            const auto text = [&](double v) { return EndText(v, hex, decimals); };
            const auto expectRange = [&](const Range& range, const QString& source) {
                QStringList ends {text(range.lo), text(range.hi)};
                QStringList beyond {text(range.lo - step), text(range.hi + step)};
                if (!KeepsDigits(row)) {
                    ends << WithLeadingZero(ends[0]) << WithLeadingZero(ends[1]);
                    beyond << WithLeadingZero(beyond[0]) << WithLeadingZero(beyond[1]);
                }
                for (const QString& end : ends)
                    if (!isValue(end))
                        fault(row, QStringLiteral("%1 end %2 refused").arg(source, end));
                for (const QString& past : beyond)
                    if (isValue(past))
                        fault(row, QStringLiteral("%1: %2 beyond it taken").arg(source, past));
            };

            std::optional<Range> shown;
            if (row.rangeText.staticId != 0) {
                const QString label
                    = RangeStaticText(row, w.rules).value_or(QString::fromUtf8(row.rangeText.templateText));
                if ((shown = ParseRange(label, hex)))
                    expectRange(*shown, QStringLiteral("shown \"%1\"").arg(label));
            }
            if (shown)
                for (const QString& noValue : NoValueTexts(*shown, hex, decimals))
                    if (isValue(noValue))
                        fault(row, QStringLiteral("\"%1\" taken").arg(noValue));
            // Typing lets the whole range through.
            const Filter& filter = row.filter;
            const auto key = [&](DriveKey on) { return on == DriveKey::None ? std::nullopt : w.rules.Key(on); };
            const auto typed = filter.limits.For(key(filter.limits.on));
            const bool limited = filter.kind != FilterKind::None && filter.kind != FilterKind::Custom && typed.tested;
            if (shown && limited && typed.value && (typed.value->lo > shown->lo || typed.value->hi < shown->hi))
                fault(row, QStringLiteral("typed only within %1~%2").arg(typed.value->lo).arg(typed.value->hi));
            if (!w.readText)
                continue;
            const std::optional<Range> help = HelpRange(data.help, key(DriveKey::VoltageClass));
            if (!help)
                continue;
            if (shown && *shown != *help)
                fault(row, QStringLiteral("shows %1~%2, data file %3~%4")
                               .arg(shown->lo)
                               .arg(shown->hi)
                               .arg(help->lo)
                               .arg(help->hi));
            for (const double v : {help->lo, help->hi}) {
                const QString read = w.readText(page->group, entry, int(std::lround(v / step)));
                if (!isValue(read))
                    fault(row, QStringLiteral("read \"%1\" (data file's end) refused").arg(read));
            }
        }
    }
    return found;
}

// Each fault once, with the settings it shows under.
class FaultList {
public:
    void Add(const Walk& w) { Add(RowFaults(w), w.setting); }
    void Add(const QStringList& faults, const QString& setting)
    {
        for (const QString& fault : faults)
            if (!m_faults[fault].contains(setting))
                m_faults[fault] << setting;
    }
    QStringList List() const
    {
        QStringList list;
        for (auto it = m_faults.cbegin(); it != m_faults.cend(); ++it)
            list << it.key() + QStringLiteral(" (") + it.value().join(QStringLiteral(", ")) + u')';
        return list;
    }

private:
    QMap<QString, QStringList> m_faults;
};

TEST(RangeWalk, OrcaRows)
{
    const orca::COrcaDoc doc {4, QStringLiteral(ORCA_APP_DIR)};
    FaultList faults;
    for (const int voltageClass : {2, 4})
        for (const int freq : {0, 1})
            for (int control = 0; control <= 5; ++control) {
                const orca::OrcaValueRules rules(freq, voltageClass, control);
                faults.Add({orca::OrcaValueRule(), rules,
                            QStringLiteral("class %1 mode %2 control %3").arg(voltageClass).arg(freq).arg(control),
                            voltageClass == 2 ? doc.m_Params200 : doc.m_Params400, {}});
            }
    EXPECT_EQ(faults.List(), QStringList {});
}

TEST(RangeWalk, OrcaEndsAreTyped)
{
    OrcaEditorSurroundings orca;
    FaultList faults;
    for (const int voltageClass : {2, 4})
        for (const int freq : {0, 1})
            for (int control = 0; control <= 5; ++control) {
                orca.frame.m_nVoltageClass = voltageClass;
                orca.frame.m_nFreqResolution = freq;
                orca.frame.m_nControlMode = control;
                for (int group = 0; group < orca::COrcaGroupDlg::kGroupCount; ++group) {
                    const auto editor = orca.Open(group, 0);
                    faults.Add(TypingFaults(*editor, editor->Policy()),
                               QStringLiteral("class %1 mode %2 control %3").arg(voltageClass).arg(freq).arg(control));
                }
            }
    EXPECT_EQ(faults.List(), QStringList {});
    EXPECT_EQ(orca.script.Messages(), QStringList {});
}

TEST(RangeWalk, LynxRows)
{
    const LynxBundle bundle;
    const auto read = [](int group, int entry, int value) {
        return lynx::FormatRegister(lynx::EntryFormat(group, entry), std::uint16_t(value));
    };
    FaultList faults;
    std::vector<int> codes {0}; // and a drive of no known model
    for (const lynx::ModelEntry& model : lynx::ModelTable)
        codes.push_back(model.code);
    for (const int code : codes)
        for (const int freqBase : {0, 1}) {
            const lynx::CLynxDoc doc(QStringLiteral(LYNX_APP_DIR), code, freqBase);
            const lynx::LynxValueRules rules(code);
            faults.Add({lynx::LynxValueRule(), rules, QStringLiteral("model %1 base %2").arg(code).arg(freqBase),
                        doc.m_Params, read});
        }
    EXPECT_EQ(faults.List(), QStringList {});
}

TEST(RangeWalk, WrenRows)
{
    WrenEditorSurroundings shipped;
    const auto read = [](int group, int entry, int value) {
        const auto parameters = wren::GroupParameters(group);
        if (size_t(entry) >= parameters.size())
            return QString();
        return wren::FormatValue(parameters[size_t(entry)].format, std::uint16_t(value));
    };
    FaultList faults;
    for (const char* model : {"Wren-1P2-H", "Wren-1P5-H", "Wren-101-H", "Wren-2P2-H", "Wren-2P5-H", "Wren-201-H",
                              "Wren-202-H", "Wren-203-H"})
        for (const int freqIndex : {0, 1}) {
            ParamTable table = shipped.doc.m_Groups;
            const wren::FactoryContext context {QString::fromLatin1(model), freqIndex, true};
            for (size_t g = 0; g < table.size(); ++g)
                for (size_t e = 0; e < table[g].entries.size(); ++e)
                    ApplyFactoryValues(table[g].entries[e], int(g), int(e), context);
            faults.Add({wren::WrenValueRule(), wren::WrenValueRules(),
                         QStringLiteral("%1 base %2").arg(QString::fromLatin1(model)).arg(freqIndex), table, read});
        }
    EXPECT_EQ(faults.List(), QStringList {});
}

TEST(RangeWalk, LynxEndsAreTyped)
{
    LynxEditorSurroundings lynx;
    FaultList faults;
    std::vector<int> codes {0}; // and a drive of no known model
    for (const lynx::ModelEntry& model : lynx::ModelTable)
        codes.push_back(model.code);
    for (const int code : codes) {
        lynx.frame.m_nModelCode = code;
        for (int group = 0; group < lynx::CLynxGroupDlg::kGroupCount; ++group) {
            const auto editor = lynx.Open(group, 0);
            faults.Add(TypingFaults(*editor, editor->Policy()), QStringLiteral("model %1").arg(code));
        }
    }
    EXPECT_EQ(faults.List(), QStringList {});
    EXPECT_EQ(lynx.script.Messages(), QStringList {});
}

TEST(RangeWalk, WrenEndsAreTyped)
{
    WrenEditorSurroundings wren;
    QStringList found;
    for (int group = 0; group < wren::CWrenGroupDlg::kGroupCount; ++group) {
        const auto editor = wren.Open(group, 0);
        found << TypingFaults(*editor, editor->Policy());
    }
    EXPECT_EQ(found, QStringList {});
    EXPECT_EQ(wren.script.Messages(), QStringList {});
}

TEST(RangeWalk, EveryEditRefusesAKeyNoNumberHas)
{
    QStringList found;
    {
        OrcaEditorSurroundings orca;
        for (int group = 0; group < orca::COrcaGroupDlg::kGroupCount; ++group)
            found << KeyFaults(*orca.Open(group, 0));
    }
    {
        LynxEditorSurroundings lynx;
        for (int group = 0; group < lynx::CLynxGroupDlg::kGroupCount; ++group)
            found << KeyFaults(*lynx.Open(group, 0));
    }
    {
        WrenEditorSurroundings wren;
        for (int group = 0; group < wren::CWrenGroupDlg::kGroupCount; ++group)
            found << KeyFaults(*wren.Open(group, 0));
    }
    EXPECT_EQ(found, QStringList {});
}

// The steps beyond each end, typed into the pages of editors linked to
// virtual drives: every write button refuses them with the range, its
// own range message or the exchange's message naming the range's ends,
// before it asks for stations (the tests answer no station dialog) and
// before any request reaches a drive. "" when it did so, else what it did.
// Where the pages leave a step some other drive could take to the chosen
// station's own check (stationNamed: how its refusal begins), that check
// refuses it after the station dialog and its reads.
QString PressedBeyond(VirtualDrive& drive, ModalScript& script, CParamPage& page, int row, const Range& shown,
                      const QString& outOfRange, const QString& stationNamed = QString())
{
    drive.ClearLog();
    script.Clear();
    page.PressButton(page.ButtonIdOf(row));
    QStringList what;
    const bool byStation = !stationNamed.isEmpty() && script.Dialogs() == std::vector<int> {144};
    for (const int dialog : byStation ? std::vector<int> {} : script.Dialogs())
        what << QStringLiteral("dialog %1").arg(dialog);
    for (const auto& entry : drive.Log())
        if (!byStation || entry.request[1] != 0x03)
            what << QStringLiteral("function %1 at %2")
                        .arg(entry.request[1])
                        .arg((entry.request[2] << 8) | entry.request[3], 4, 16, QChar(u'0'));
    // The refusal names the row (by its parameter's code) and its range,
    // whichever row's button was pressed.
    const QStringList& messages = script.Messages();
    const QString code = page.LabelOf(row)->text().left(5);
    const bool hex = RowRange(page.Row(row)).hex;
    const auto end = [hex](double v) { return hex ? EndText(v, true, 0) : QString::number(v); };
    // A text within the range but finer than the steps is refused for those:
    // a frequency's by the station's unit, any other row's by its decimals.
    const auto namesSteps = [&](const QString& message) {
        return message.contains(code)
               && ((!stationNamed.isEmpty()
                    && message.startsWith(stationNamed + QStringLiteral("counts frequencies in steps of")))
                   || (message.startsWith(code) && message.contains(QStringLiteral(" counts in steps of "))));
    };
    const auto namesRange = [&](const QString& message) {
        return namesSteps(message)
               || (message.startsWith((byStation ? stationNamed : QString()) + outOfRange) && message.contains(code)
                   && message.contains(end(shown.lo)) && message.contains(end(shown.hi)));
    };
    if (messages.size() != 1 || !namesRange(messages.front()))
        what << messages;
    return what.join(QStringLiteral(", "));
}

using OrcaStepsBeyond = OrcaLinkedEditor;

TEST_F(OrcaStepsBeyond, AreRefusedAtTheButtonAndNothingIsSent)
{
    const auto press = [this](CParamPage& page, int row, const Range& shown) {
        Choose("1");
        return PressedBeyond(drive, script, page, row, shown, QStringLiteral("Beyond the range !"),
                             QStringLiteral("Station NO: 1 "));
    };
    FaultList faults;
    for (const int voltageClass : {2, 4})
        for (const int freq : {0, 1}) {
            frame.m_nVoltageClass = voltageClass;
            frame.m_nFreqResolution = freq;
            // Station 1 is the pages' drive: Orca-2005-H3 or Orca-4005-H3.
            drive.SetRegister(1, 0x001F, std::uint16_t(freq));
            drive.SetModelIndex(1, voltageClass == 2 ? 4 : 36);
            for (int group = 0; group < orca::COrcaGroupDlg::kGroupCount; ++group) {
                const auto editor = Open(group, 0);
                faults.Add(TypingFaults(*editor, editor->Policy(), press),
                           QStringLiteral("class %1 mode %2").arg(voltageClass).arg(freq));
            }
        }
    EXPECT_EQ(faults.List(), QStringList {});
}

using LynxStepsBeyond = LynxLinkedEditor;

TEST_F(LynxStepsBeyond, AreRefusedAtTheButtonAndNothingIsSent)
{
    const auto press = [this](CParamPage& page, int row, const Range& shown) {
        return PressedBeyond(drive, script, page, row, shown, kOutOfRange);
    };
    FaultList faults;
    for (const int model : {1205, 425}) {
        UseDrive(model);
        for (int group = 0; group < lynx::CLynxGroupDlg::kGroupCount; ++group) {
            const auto editor = Open(group, 0);
            faults.Add(TypingFaults(*editor, editor->Policy(), press), DriveText(model));
        }
    }
    EXPECT_EQ(faults.List(), QStringList {});
}

using WrenStepsBeyond = WrenLinkedEditor;

TEST_F(WrenStepsBeyond, AreRefusedAtTheButtonAndNothingIsSent)
{
    const auto press = [this](CParamPage& page, int row, const Range& shown) {
        return PressedBeyond(drive, script, page, row, shown, kOutOfRange);
    };
    QStringList found;
    for (int group = 0; group < wren::CWrenGroupDlg::kGroupCount; ++group) {
        const auto editor = Open(group, 0);
        found << TypingFaults(*editor, editor->Policy(), press);
    }
    EXPECT_EQ(found, QStringList {});
}

} // namespace rangewalk
