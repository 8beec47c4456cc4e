#pragma once
// Time-outs of the tests' ports: a reply comes within them even from a
// drive thread held up on a heavily loaded machine, and an injected time-out
// still ends soon.
constexpr int kTestReplyTimeoutMs = 500;
constexpr int kTestCharacterGapMs = 30;
