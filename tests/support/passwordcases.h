#pragma once
// Password sets and changes with exchanges lost or refused on the way, run
// as a table against the virtual drive: what each command sent, said and
// left on the drive. Each tool gives its own texts and its own command.
#include "support/lostexchange.h"
#include "testing/modalscript.h"
#include "testing/virtualdrive.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

struct PasswordLoss {
    LostExchange* exchange;
    int nth; // of its requests in the command
    LostExchange::Lost lost;
};

struct PasswordCase {
    const char* what;
    std::optional<std::uint16_t> before; // 1234: changed to 5678; none: set
    std::vector<PasswordLoss> losses;
    bool again; // then the command once more, nothing lost
    QString frames; // of each run
    QStringList messages;
    std::optional<std::uint16_t> after;
};

// answer scripts the command's dialogs; runOnce runs it and gives its
// frames of the lock register. A case's losses are disarmed after its
// first run.
inline void RunPasswordCases(std::span<const PasswordCase> cases, VirtualDrive& drive, int station, int lockRegister,
                             ModalScript& script, const std::function<void()>& answer,
                             const std::function<QString()>& runOnce)
{
    for (const PasswordCase& c : cases) {
        SCOPED_TRACE(c.what);
        drive.SetPassword(station, c.before);
        for (const PasswordLoss& loss : c.losses)
            loss.exchange->Arm(loss.nth, loss.lost);
        script.Clear();
        answer();
        QStringList frames;
        for (int run = 0; run < (c.again ? 2 : 1); ++run) {
            drive.ClearLog();
            frames << runOnce();
            for (const PasswordLoss& loss : c.losses)
                loss.exchange->Arm(0, LostExchange::Lost::Answer);
        }
        EXPECT_EQ(frames.join(" / "), c.frames);
        EXPECT_EQ(script.Messages(), c.messages);
        EXPECT_EQ(drive.Password(station), c.after);
        EXPECT_EQ(drive.Register(station, lockRegister), c.after ? 2 : 0);
    }
}
