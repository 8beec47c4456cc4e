#pragma once
#include <string>

// A pseudo-terminal pair: the drive side keeps the master, the tool opens the
// slave path like any serial device. The slave stays open here too, so the
// master never sees a hang-up between two openings by the tool.
class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool IsOpen() const { return m_master >= 0; }
    int MasterFd() const { return m_master; }
    const std::string& SlavePath() const { return m_slavePath; }

private:
    int m_master = -1;
    int m_slaveKeepAlive = -1;
    std::string m_slavePath;
};
