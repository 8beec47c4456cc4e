/*
 * Plays the copy module's side of the line from memory. The frame server cuts requests by the
 * length rule and passes each to Answer, which builds the reply from the groups and then looks for
 * a fault to apply. These two steps lock the mutex one after the other, never nested, as it is not
 * recursive. The accessors use the same lock, so tests can change the groups while the server
 * runs.
 */
#include "testing/virtualcopymodule.h"

#include <algorithm>

namespace {

constexpr std::uint8_t kAddress = 0xFA;
constexpr std::uint8_t kControl = 0x08;
constexpr std::uint8_t kWrite = 0x10;
constexpr std::uint8_t kRead = 0x03;

// A write has eight bytes before its data and a two-byte CRC after it, so four data bytes make 14.
// Its length is known only once byte 7, the data byte count, is in.
int RequestLength(std::span<const std::uint8_t> buffer)
{
    if (buffer.size() < 3)
        return 0;
    if (buffer[2] == kWrite)
        return buffer.size() < 8 ? 0 : 10 + buffer[7];
    return 9; // control and read frames
}

int FrameWord(const VirtualCopyModule::Frame& f, int at) { return (f[at] << 8) | f[at + 1]; }

} // namespace

VirtualCopyModule::VirtualCopyModule()
    : m_groups(kGroupCount)
    , m_server(RequestLength, [this](const Frame& request) { return Answer(request); })
{
    // The value areas start as zeros, the names as blanks.
    for (Group& g : m_groups)
        g.name.fill(' ');
    // Last, as requests may come in from here on and the groups are filled without the lock.
    m_server.Start();
}

VirtualCopyModule::~VirtualCopyModule() = default;

std::uint16_t VirtualCopyModule::Word(int group, int byteOffset) const
{
    std::lock_guard lock(m_mutex);
    // Groups count from 1. A group or offset out of range throws std::out_of_range.
    const auto& area = m_groups.at(group - 1).area;
    return std::uint16_t((area.at(byteOffset) << 8) | area.at(byteOffset + 1));
}

void VirtualCopyModule::SetWord(int group, int byteOffset, std::uint16_t value)
{
    std::lock_guard lock(m_mutex);
    auto& area = m_groups.at(group - 1).area;
    // High byte first, the order in which Word and read frames take it.
    area.at(byteOffset) = std::uint8_t(value >> 8);
    area.at(byteOffset + 1) = std::uint8_t(value & 0xFF);
}

std::string VirtualCopyModule::Name(int group) const
{
    std::lock_guard lock(m_mutex);
    const auto& name = m_groups.at(group - 1).name;
    return std::string(name.begin(), name.end());
}

void VirtualCopyModule::InjectFault(Fault fault, int function, int count)
{
    std::lock_guard lock(m_mutex);
    m_faults.push_back({fault, function, count});
}

void VirtualCopyModule::ClearFaults()
{
    std::lock_guard lock(m_mutex);
    m_faults.clear();
}

VirtualCopyModule::Fault VirtualCopyModule::TakeFault(int function)
{
    std::lock_guard lock(m_mutex);
    // The first rule injected that fits wins. A positive count runs down and the rule goes at
    // zero; -1 never runs down.
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        if (it->function != -1 && it->function != function)
            continue;
        // Copied first, as erasing the rule ends its life.
        const Fault fault = it->fault;
        if (it->count > 0 && --it->count == 0)
            m_faults.erase(it);
        return fault;
    }
    return Fault();
}

PtyFrameServer::Response VirtualCopyModule::Answer(const Frame& request)
{
    Frame reply = BuildReply(request);
    // A request that gets no answer uses up no fault.
    if (reply.empty())
        return {};
    const Fault fault = TakeFault(request[2]);
    // Turns 0x03 into 0x0B, for example.
    if (fault.kind == Fault::WrongFunction)
        reply[2] ^= 0x08;
    return {reply, fault};
}

std::uint8_t* VirtualCopyModule::Bytes(Group& group, int address, int byteCount, bool* isName)
{
    *isName = address == kNameAddress;
    if (byteCount <= 0)
        return nullptr;
    // The name is reached only from its first byte; its address lies beyond the area, so the two
    // never overlap.
    if (*isName)
        return byteCount <= kNameBytes ? group.name.data() : nullptr;
    return address + byteCount <= kAreaBytes ? group.area.data() + address : nullptr;
}

VirtualCopyModule::Frame VirtualCopyModule::BuildReply(const Frame& request)
{
    const int groupNumber = request[1];
    // Frames of other addresses or groups, and addresses outside the group's
    // memory, get no answer.
    if (request[0] != kAddress || groupNumber < 1 || groupNumber > kGroupCount)
        return {};
    std::lock_guard lock(m_mutex);
    Group& group = m_groups[groupNumber - 1];
    // Address, group, function and two words; the length rule ensures at least nine bytes.
    const Frame echo(request.begin(), request.begin() + 7);
    switch (request[2]) {
    case kControl:
        return echo;
    case kWrite: {
        const int byteCount = 2 * FrameWord(request, 5);
        bool isName;
        std::uint8_t* bytes = Bytes(group, FrameWord(request, 3), byteCount, &isName);
        // The byte count set the frame's length, so its agreement with the word count also keeps
        // the copy within the request.
        if (!bytes || request[7] != byteCount)
            return {};
        // Blanked only after the checks, so a refused write keeps the old name.
        if (isName)
            group.name.fill(' '); // a module group keeps one name
        std::copy_n(request.begin() + 8, byteCount, bytes);
        return echo;
    }
    case kRead: {
        const int byteCount = 2 * FrameWord(request, 5);
        bool isName;
        const std::uint8_t* bytes = Bytes(group, FrameWord(request, 3), byteCount, &isName);
        if (!bytes)
            return {};
        Frame reply {kAddress, std::uint8_t(groupNumber), kRead, 0x00, std::uint8_t(byteCount)};
        reply.insert(reply.end(), bytes, bytes + byteCount);
        return reply;
    }
    default:
        return {};
    }
}
