// A panel's one request on the link to the virtual drive.
#include "monitor/panelexchange.h"
#include "support/linkfixture.h"

namespace {

using PanelLink = LinkFixture;

// A read as long as a request may be fits the reply it gets; an echo or a
// byte count of another request is no good reply.
TEST_F(PanelLink, RepliesAreCheckedAgainstTheirRequest)
{
    for (int k = 0; k < 40; ++k)
        drive.SetRegister(1, 0x0C00 + k, 100 + k);
    PanelExchange exchange(&port, 1);
    ASSERT_TRUE(exchange.Read(0x0C00, 40));
    EXPECT_EQ(exchange.Word(39), 139);
    EXPECT_FALSE(exchange.Read(0x0C00, 126));

    drive.InjectFault(1, {VirtualDrive::Fault::WrongEcho}, 0x0C00, 0x0C00, 2);
    EXPECT_FALSE(exchange.Read(0x0C00, 1));
    EXPECT_TRUE(exchange.WrongFunction());
    EXPECT_FALSE(exchange.Write(0x0C00, 7));
    EXPECT_TRUE(exchange.WrongFunction());
    EXPECT_TRUE(exchange.Write(0x0C00, 7));
}

} // namespace
