// One register reads the same wherever a family's monitors show it: the
// graph, the keypad, the status panel and the ladder's drive status window
// give it one name, and one word as one number with one unit. The words go
// through the virtual drive and each window's own poll.
#include "ladder/plcview.h"
#include "lynx/plcframe.h"
#include "monitor/invstatusdlg.h"
#include "monitor/keypaddlg.h"
#include "monitor/monitorpages.h"
#include "monitor/monitorstatusdlg.h"
#include "monitor/oscillographwnd.h"
#include "orca/plcframe.h"
#include "support/ladderviewfixture.h"
#include "support/panelfixture.h"
#include "testing/recordingpainter.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QTest>

#include <map>

namespace {

// What one window shows of a register; a null unit where it shows none.
struct RegisterShowing {
    // Only names the source in a failure's trace; it is not compared.
    std::string window;
    QString name;
    QString number;
    QString unit;
};
using RegisterShowings = std::map<int, std::vector<RegisterShowing>>;

struct MonitorFamily {
    const char* name;
    const GraphToolSettings& graph;
    const PanelToolSettings& panels;
    const LadderSettings* ladder; // null: the family has no ladder
};

// "Name (unit)" as a label shows it.
std::pair<QString, QString> SplitLabel(const QString& label)
{
    // The last " (" counts, so a name with parentheses of its own keeps them.
    const qsizetype open = label.lastIndexOf(QStringLiteral(" ("));
    if (open < 0 || !label.endsWith(u')'))
        return {label, QString()};
    // For "DC Voltage (V)" open is 10: the name is the first 10 characters, and the rest from 12
    // on, less its closing parenthesis, is "V".
    return {label.left(open), label.mid(open + 2).chopped(1)};
}

// Each Show helper opens one kind of window, has it poll the virtual drive and files what it shows
// under the register's number, so that the tests can compare the windows register by register.
class RegisterTable : public PanelFixture {
protected:
    void TearDown() override
    {
        // The flag is global and would carry a failure over into the next test.
        g_bCommFailure = 0;
        ExpectNothingUnexpected();
    }

    // Every register of the family's table gets its own word, so that a
    // window reading a neighbour shows another number.
    void SetWords(const MonitorRegisters& table, const std::function<std::uint16_t(int reg)>& word)
    {
        for (const MonitorRegister& entry : table)
            drive.SetRegister(1, entry.reg, word(entry.reg));
    }

    void ShowGraph(const GraphToolSettings& tool, RegisterShowings& shown)
    {
        FakeGraphHost graphHost;
        graphHost.port = &port;
        COscillographWnd plot(tool, graphHost);
        const int items = plot.ItemCount();
        // Takes the items in groups of one per channel, from item 1 on. With 28 items and four
        // channels the last group starts at 25, and its fourth channel is filled with item 0.
        for (int first = 1; first < items; first += kGraphChannels) {
            for (int c = 0; c < kGraphChannels; ++c)
                plot.m_strItem[size_t(c)] = plot.ItemText(first + c < items ? first + c : 0);
            // The store must be empty before the tick, as the wait below takes a size of exactly
            // one as the sign that this group's sample has come.
            plot.ResetSamples();
            plot.m_bRunning = TRUE;
            plot.OnTimer(COscillographWnd::kPollTimer);
            ASSERT_TRUE(QTest::qWaitFor([&] { return plot.Samples(0).texts.size() == 1; }, 5000));
            for (int c = 0; c < kGraphChannels && first + c < items; ++c) {
                const int reg = tool.items[size_t(first + c)].reg;
                const QString sample = plot.Samples(c).texts.back();
                // The value box builds its text from the latest value, the store keeps the text
                // made with the sample; the two must not differ.
                EXPECT_EQ(plot.ChannelText(c, plot.m_dLatest[size_t(c)]), sample) << "the value box";
                shown[reg].push_back({"graph", plot.ItemText(first + c), sample, QString()});
            }
        }
        plot.Stop(COscillographWnd::kPollTimer);
    }

    void ShowKeypad(const KeypadSettings& tool, RegisterShowings& shown)
    {
        CKeyPadDlg keypad(tool, host);
        keypad.Create();
        // Leaves the tick called by hand as the only one, so no second poll runs into it.
        keypad.KillTimer(CKeyPadDlg::kPollTimer);
        keypad.OnTimer(CKeyPadDlg::kPollTimer);
        // The tick goes on after OnTimer returns and needs the event loop, so the texts may be
        // read only once it has ended.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !keypad.IsTickRunning(); }, 5000));
        ASSERT_TRUE(keypad.m_bMonitorValid);
        for (int item = 0; item < int(tool.items.size()); ++item) {
            const QString entry = keypad.m_cbItem[4]->itemText(item);
            // Entries are numbered from 1: item 0 reads "1: " and then its name.
            const QString prefix = QStringLiteral("%1: ").arg(item + 1);
            EXPECT_TRUE(entry.startsWith(prefix)) << entry.toStdString();
            const QString number = keypad.DisplayText(item);
            const QString line = keypad.LineText(item);
            // A line is the number alone or the number, a space and the unit. From "50.00 Hz" the
            // unit is taken at position 6, just past the space.
            EXPECT_TRUE(line == number || line.startsWith(number + u' ')) << line.toStdString();
            shown[tool.items[size_t(item)]].push_back(
                {"keypad", entry.mid(prefix.size()), number, line == number ? QString() : line.mid(number.size() + 1)});
        }
    }

    void ShowStatusPage(const PanelToolSettings& tool, RegisterShowings& shown)
    {
        CMonitorStatusDlg panel(tool, host);
        panel.Create();
        CStatusPage& page = *panel.m_StatusPage;
        // No wait follows, unlike for the graph and the keypad: the values must be in the page
        // when this returns, since it is rendered next.
        page.OnTimer(CMonitorPage::kPollTimer);
        // Records each text with its origin and colour, by which the loop below tells numbers from
        // labels.
        RecordingPaintDevice device(page.size());
        page.render(&device);
        for (const StatusValue& value : tool.status.status.values) {
            // The value's text at its point, its label on its line before it
            // (in runs of one script each).
            QString number;
            // Keyed by x, so the runs join from left to right in whatever order they were painted.
            std::map<int, QString> runs;
            for (const RecordingPaintDevice::Text& text : device.texts) {
                // A value's text sits about 12 below its point: for a point at y = 100, origins
                // from 106 to 118 count as its line.
                if (std::abs(text.origin.y() - (value.at.y() + 12)) > 6)
                    continue;
                // The number is the blue text at exactly the value's x. Text left of it belongs to
                // the label, but not beyond labelLeft.
                if (text.origin.x() == value.at.x() && text.color == QColor(0, 0, 255))
                    number = text.text;
                else if (text.origin.x() < value.at.x() && text.origin.x() >= tool.status.status.labelLeft)
                    runs[text.origin.x()] += text.text;
            }
            QString label;
            for (const auto& [x, run] : runs)
                label += run;
            const auto [name, unit] = SplitLabel(label);
            shown[value.reg].push_back({"status page", name, number, unit});
        }
    }

    void ShowInvStatus(const LadderSettings& settings, RegisterShowings& shown)
    {
        TestLadderHost ladderHost;
        ladderHost.port = &port;
        CPlcView view(&ladderHost, settings);
        // The station whose registers SetWords fills.
        view.m_nMonitorStation = 1;
        // The panel is open while the monitor polls.
        CInvStatusDlg panel(view, settings.invStatus);
        panel.Create();
        view.PollDriveStatus();
        // The poll is over when PollDriveStatus returns, so its failure flag can be read at once.
        ASSERT_EQ(g_bCommFailure, 0);
        const auto* grid = qobject_cast<QGridLayout*>(panel.layout());
        ASSERT_NE(grid, nullptr);
        view.ShowDriveStatus(panel);
        for (unsigned item = 0; item < CInvStatusDlg::kItems; ++item) {
            const QString label = qobject_cast<QLabel*>(grid->itemAtPosition(int(item), 0)->widget())->text();
            const QString unit = qobject_cast<QLabel*>(grid->itemAtPosition(int(item), 2)->widget())->text();
            EXPECT_TRUE(label.endsWith(u':')) << label.toStdString();
            // Cuts off the colon that the other windows' names do not have.
            shown[settings.invStatus.items[item]].push_back(
                {"drive status window", label.chopped(1), panel.GetDlgItemText(CInvStatusDlg::FieldOf(item)), unit});
        }
    }

    // The graph comes first, so its showing is the front one wherever it has the register. A
    // helper that stops at a failed ASSERT does not stop the ones after it.
    RegisterShowings ShowAll(const MonitorFamily& family)
    {
        RegisterShowings shown;
        ShowGraph(family.graph, shown);
        ShowKeypad(family.panels.keypad, shown);
        ShowStatusPage(family.panels, shown);
        if (family.ladder)
            ShowInvStatus(*family.ladder, shown);
        return shown;
    }

    // The order matters: the cases of TheWordsSeenApartReadAlike pick a family by its index here.
    const MonitorFamily families[3] = {
        {"Orca", OrcaGraphSettings(), OrcaPanelSettings(), &orca::OrcaLadderSettings()},
        {"Lynx", LynxGraphSettings(), LynxPanelSettings(), &lynx::LynxLadderSettings()},
        {"Wren", WrenGraphSettings(), WrenPanelSettings(), nullptr},
    };
};

TEST_F(RegisterTable, EveryWindowShowsARegisterWithOneNameNumberAndUnit)
{
    // The first pass sets neighbouring registers 37 apart: 0x0C00 gets 48139 and 0x0C01 48176,
    // after wrapping at 65536. The second stays between 65285 and 65535, where a word read as
    // signed would turn negative. The third shows how a plain zero is written.
    const std::function<std::uint16_t(int)> words[] = {
        [](int reg) { return std::uint16_t(reg * 37 + 11); },
        [](int reg) { return std::uint16_t(0xFFFF - reg % 251); },
        [](int) { return std::uint16_t(0); },
    };
    for (const MonitorFamily& family : families) {
        // The graph's table is the reference for the family's other windows too.
        const MonitorRegisters& table = *family.graph.registers;
        for (size_t pass = 0; pass < std::size(words); ++pass) {
            SCOPED_TRACE(std::string(family.name) + " pass " + std::to_string(pass));
            SetWords(table, words[pass]);
            const RegisterShowings shown = ShowAll(family);
            int sharedRegisters = 0;
            for (const auto& [reg, showings] : shown) {
                SCOPED_TRACE(QString::asprintf("register 0x%04X", reg).toStdString());
                const MonitorRegister* entry = FindMonitorRegister(table, reg);
                ASSERT_NE(entry, nullptr) << "a register the family's table lacks";
                // Adds one for a register with more than one showing.
                sharedRegisters += showings.size() > 1;
                for (const RegisterShowing& s : showings) {
                    SCOPED_TRACE(s.window);
                    EXPECT_EQ(s.name, showings.front().name);
                    EXPECT_EQ(s.number, showings.front().number);
                    // A showing without a unit is passed over, not counted as a mismatch.
                    if (!s.unit.isNull()) {
                        EXPECT_EQ(s.unit, entry->Unit());
                    }
                    // The number is the word's, not a neighbour's.
                    EXPECT_EQ(s.number, entry->NumberOfWord(words[pass](reg)));
                }
            }
            // Keeps the test from passing with next to nothing compared, should the windows stop
            // sharing registers.
            EXPECT_GE(sharedRegisters, 5);
        }
    }
}

// The words the monitors were seen to show apart: now each pair agrees.
TEST_F(RegisterTable, TheWordsSeenApartReadAlike)
{
    const struct {
        // Index into families: 0 Orca, 1 Lynx, 2 Wren.
        size_t family;
        int reg;
        // The same raw word can read differently by register: 500 is 50.0 at 0x252B but 5.00 at
        // 0x252C.
        std::uint16_t word;
        const char* name;
        const char* number;
    } cases[] = {
        {2, 0x252A, 123, "PID Feedback", "12.3"},  {0, 0x0C27, 5000, "PID Feedback", "50.00"},
        {0, 0x0C1B, 123, "Output Torque", "12.3"}, {1, 0x252B, 500, "PID输入量", "50.0"},
        {1, 0x252C, 500, "AVI输入量", "5.00"},
    };
    for (const auto& c : cases) {
        const MonitorFamily& family = families[c.family];
        SCOPED_TRACE(std::string(family.name) + QString::asprintf(" 0x%04X", c.reg).toStdString());
        // The table's other registers hold zero, so a window that reads one of them cannot show
        // the expected number.
        SetWords(*family.graph.registers, [&](int reg) { return reg == c.reg ? c.word : std::uint16_t(0); });
        const RegisterShowings shown = ShowAll(family);
        const auto it = shown.find(c.reg);
        ASSERT_NE(it, shown.end());
        EXPECT_GE(it->second.size(), 2u) << "two windows show it";
        for (const RegisterShowing& s : it->second) {
            SCOPED_TRACE(s.window);
            EXPECT_EQ(s.name, QString::fromUtf8(c.name));
            EXPECT_EQ(s.number, QString::fromLatin1(c.number));
        }
    }
}

} // namespace
