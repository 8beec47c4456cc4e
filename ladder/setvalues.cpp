/*
 * Keeps two copies of the function blocks' set values in step: the block records in the program
 * and the texts of one parameter group. ShowSetValues carries numbers from the records to the
 * texts, TakeSetValue and TakeSetValues carry them from the texts to the records, and
 * JoinSetValues decides entry by entry which side wins. Entry k of the group belongs to set value
 * k throughout, and numbers are compared rather than texts, so a different spelling of the same
 * number is no change.
 */
#include "ladder/setvalues.h"
#include "ladder/coilcheck.h"
#include "ladder/laddertransfer.h"
#include "ladder/ladderstrings.h"
#include "platform/stringtable.h"

namespace {

constexpr int kMaxDigits = 5;
constexpr int kTimerTwoPresetMode = 7;

// Null when the table ends before the group; callers then have no entries to work on.
ParamGroup* GroupOf(ParamTable& params)
{
    return kSetValueGroup < int(params.size()) ? &params[size_t(kSetValueGroup)] : nullptr;
}

const ParamGroup* GroupOf(const ParamTable& params)
{
    return kSetValueGroup < int(params.size()) ? &params[size_t(kSetValueGroup)] : nullptr;
}

QByteArray BlockName(const SetValuePlace& place)
{
    for (const BlockTable& table : kBlockTables)
        if (table.kind == place.kind)
            return QByteArray(table.name) + QByteArray::number(place.n);
    return QByteArray();
}

} // namespace

QString SetValueCode(int entry) { return QString::asprintf("%02d-%02d", kSetValueGroup, entry); }

std::optional<int> SetValueNumber(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    int value = 0;
    int digits = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // The limit of five digits stops the sum long before an int could overflow. "00050" counts
        // two digits and gives 50; "70000" passes the digit limit and fails the 16-bit test at the
        // end.
        value = value * 10 + (c.unicode() - u'0');
        // Leading zeros add no digit.
        if (value > 0 && ++digits > kMaxDigits)
            return std::nullopt;
    }
    return value <= 0xFFFF ? std::optional<int>(value) : std::nullopt;
}

std::vector<SetValueChange> ShowSetValues(const LadderProgram& program, ParamTable& params)
{
    std::vector<SetValueChange> changes;
    ParamGroup* group = GroupOf(params);
    if (!group)
        return changes;
    for (int k = 0; k < kSetValueCount && k < int(group->entries.size()); ++k) {
        const std::optional<int> held = SetValueOf(program, k);
        QString& text = group->entries[size_t(k)].value;
        // An empty or malformed text yields no number, which differs from any held value, so such
        // a text is replaced too.
        if (!held || SetValueNumber(text) == held)
            continue;
        // text refers to the entry itself, so the old text has to be recorded before the
        // assignment below.
        changes.push_back({k, text, QString::number(*held)});
        text = QString::number(*held);
    }
    return changes;
}

std::vector<SetValueChange> JoinSetValues(LadderProgram& program, ParamTable& params)
{
    const ParamGroup* group = GroupOf(params);
    if (!group)
        return {};
    // The used blocks are marked in a copy, which keeps the marking out of the caller's program.
    LadderProgram used;
    CopyDriveParts(program, used);
    MarkUsedBlocks(used);
    for (int k = 0; k < kSetValueCount && k < int(group->entries.size()); ++k) {
        const SetValuePlace place = SetValuePlaceOf(k);
        // The mode is the high half of the record's second byte: 0x72 >> 4 is 7. It matters only
        // for entries that are a second preset.
        const bool secondPresetSent = BlockRecord(program, place.kind, place.n)[1] >> 4 == kTimerTwoPresetMode;
        const bool downloaded = LadderTransfer::WritesBlock(used, place.kind, place.n)
                                && (place.field != BlockField::Preset2 || secondPresetSent);
        // A record that holds no value is left as it is.
        if (!downloaded && SetValueOf(program, k))
            TakeSetValue(program, k, group->entries[size_t(k)].value);
    }
    // Entries just stored now agree with their records and are not reported. A text its record
    // refused is overwritten here with the record's value, as are the downloaded entries that
    // differ.
    return ShowSetValues(program, params);
}

// Finds the answer by storing the text into a scratch copy, so it follows the same rules as
// TakeSetValue. After a refusal, entry is used to look up the block, so it must be a valid set
// value index.
QString SetValueRefusal(const LadderProgram& program, int entry, const QString& text)
{
    LadderProgram scratch;
    CopyDriveParts(program, scratch);
    if (TakeSetValue(scratch, entry, text))
        return QString();
    const SetValuePlace place = SetValuePlaceOf(entry);
    // These byte arrays are named because the format calls below take bare pointers into them.
    const QByteArray code = SetValueCode(entry).toUtf8();
    const QByteArray shown = text.toUtf8();
    const QByteArray field = LoadString(IDS_LADDER_FIELD_NAMES + unsigned(place.field)).toUtf8();
    if (IsSetValueReference(program, entry))
        return FormatString(IDS_LADDER_SET_VALUE_NO_REFERENCE, code.constData(), shown.constData(),
                            BlockName(place).constData(), field.constData(), shown.constData());
    // A timer's preset keeps four digits, the others a 16-bit number.
    const char* range = place.kind == BlockKind::Timer ? "0~9999" : "0~65535";
    return FormatString(IDS_LADDER_SET_VALUE_BEYOND, code.constData(), shown.constData(), BlockName(place).constData(),
                        field.constData(), range);
}

bool TakeSetValue(LadderProgram& program, int entry, const QString& text)
{
    const std::optional<int> value = SetValueNumber(text);
    if (entry < 0 || entry >= kSetValueCount || !value)
        return false;
    // A record that holds the value already keeps its bytes.
    return SetValueOf(program, entry) == value || PutSetValue(program, entry, *value);
}

std::vector<QString> SetValueTexts(const ParamTable& params)
{
    std::vector<QString> texts;
    if (const ParamGroup* group = GroupOf(params))
        for (const ParamEntry& entry : group->entries)
            texts.push_back(entry.value);
    return texts;
}

// Stores into a scratch copy first and copies the four block tables back only when every text was
// taken. Texts beyond kSetValueCount are ignored; with fewer texts the remaining records keep
// their values.
bool TakeSetValues(std::span<const QString> texts, LadderProgram& program, QString* why)
{
    LadderProgram scratch;
    CopyDriveParts(program, scratch);
    for (int k = 0; k < kSetValueCount && k < int(texts.size()); ++k) {
        const QString& text = texts[size_t(k)];
        if (!TakeSetValue(scratch, k, text)) {
            if (why)
                *why = SetValueRefusal(scratch, k, text);
            return false;
        }
    }
    program.m_TimerBlocks = scratch.m_TimerBlocks;
    program.m_CounterBlocks = scratch.m_CounterBlocks;
    program.m_AsBlocks = scratch.m_AsBlocks;
    program.m_MdBlocks = scratch.m_MdBlocks;
    return true;
}

QString SetValueChangesText(const std::vector<SetValueChange>& changes)
{
    if (changes.empty())
        return QString();
    QStringList lines;
    // The three texts go in through one arg call, so a percent sign and digit inside a value is
    // not taken for a placeholder.
    for (const SetValueChange& change : changes)
        lines << QStringLiteral("%1: %2 -> %3").arg(SetValueCode(change.entry), change.before, change.after);
    return FormatString(IDS_LADDER_SET_VALUES_CHANGED, lines.join(u'\n').toUtf8().constData());
}
