/*
 * Opens a pseudo-terminal and holds both ends until destruction. The master must be granted and
 * unlocked before the slave can be opened, and is made non-blocking at the end.
 */
#include "testing/pty.h"

#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

PtyPair::PtyPair()
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0)
        return;
    if (::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        ::close(m_master);
        // Forgets the closed descriptor, so IsOpen() is false and the destructor does not close it
        // again.
        m_master = -1;
        return;
    }
    m_slavePath = ::ptsname(m_master);
    m_slaveKeepAlive = ::open(m_slavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios tio {};
    if (m_slaveKeepAlive >= 0 && ::tcgetattr(m_slaveKeepAlive, &tio) == 0) {
        ::cfmakeraw(&tio); // no echo or line editing before the tool sets its own mode
        ::tcsetattr(m_slaveKeepAlive, TCSANOW, &tio);
    }
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
}

PtyPair::~PtyPair()
{
    if (m_slaveKeepAlive >= 0)
        ::close(m_slaveKeepAlive);
    if (m_master >= 0)
        ::close(m_master);
}
