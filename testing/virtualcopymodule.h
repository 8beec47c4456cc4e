#pragma once
// The drive's copy module on its own pseudo-terminal: 128 module groups, each
// a value area of 1,104 bytes and a 16-byte name, answering the frames of
// address 0xFA (control 0x08, write 0x10, read 0x03; addresses are byte
// offsets, counts are 16-bit words).
#include "testing/ptyframeserver.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class VirtualCopyModule {
public:
    using Frame = PtyFrameServer::Frame;
    using Fault = PtyFrameServer::Fault;
    using LogEntry = PtyFrameServer::LogEntry;

    static constexpr int kGroupCount = 128;
    static constexpr int kAreaBytes = 1104;
    static constexpr int kNameBytes = 16;
    static constexpr int kNameAddress = 0x07D0;

    VirtualCopyModule();
    ~VirtualCopyModule();
    VirtualCopyModule(const VirtualCopyModule&) = delete;
    VirtualCopyModule& operator=(const VirtualCopyModule&) = delete;

    bool IsRunning() const { return m_server.IsRunning(); }
    // The device path the tool opens.
    const std::string& PortPath() const { return m_server.PortPath(); }

    // The word at a byte offset of a module group's value area (group 1-128).
    std::uint16_t Word(int group, int byteOffset) const;
    void SetWord(int group, int byteOffset, std::uint16_t value);
    // The 16 name bytes as stored; blanks where nothing was written.
    std::string Name(int group) const;

    // Fault for frames of one kind (0x08, 0x10 or 0x03; -1: every frame);
    // count limits how many frames it hits (-1: all). WrongFunction changes
    // the reply's byte 2.
    void InjectFault(Fault fault, int function = -1, int count = -1);
    void ClearFaults();

    std::vector<LogEntry> Log() const { return m_server.Log(); }
    void ClearLog() { m_server.ClearLog(); }

private:
    struct Group {
        std::array<std::uint8_t, kAreaBytes> area {};
        std::array<std::uint8_t, kNameBytes> name {};
    };
    struct FaultRule {
        Fault fault;
        int function;
        int count;
    };

    PtyFrameServer::Response Answer(const Frame& request);
    Frame BuildReply(const Frame& request);
    Fault TakeFault(int function);
    // The bytes a frame addresses, or nullptr outside the area and the name.
    std::uint8_t* Bytes(Group& group, int address, int byteCount, bool* isName);

    mutable std::mutex m_mutex;
    std::vector<Group> m_groups;
    std::vector<FaultRule> m_faults;
    PtyFrameServer m_server; // last: its thread stops before the state it serves goes
};
