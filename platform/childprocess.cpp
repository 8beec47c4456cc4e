#include "platform/childprocess.h"

#include <QEventLoop>

CChildProcess::CChildProcess()
{
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.setInputChannelMode(QProcess::ForwardedInputChannel);
}

bool CChildProcess::Start(const QString& program)
{
    m_process.setProgram(program);
    m_process.setArguments({});
    m_process.start();
    return m_process.waitForStarted(-1);
}

void CChildProcess::WaitForExit()
{
    QEventLoop loop;
    QObject::connect(&m_process, &QProcess::finished, &loop, &QEventLoop::quit);
    // The end is reported through the event loop: nothing can have been
    // missed before it runs.
    if (m_process.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
}
