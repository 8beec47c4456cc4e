#include "platform/childprocess.h"
#include "platform/userpresence.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcessEnvironment>

CChildProcess::CChildProcess()
{
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.setInputChannelMode(QProcess::ForwardedInputChannel);
}

bool CChildProcess::Start(const QString& program)
{
    m_process.setProgram(program);
    m_process.setArguments({});
    // The tool and this program are one to the user: each counts input at
    // the other's windows as input at its own.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(UserPresence::kLauncherPidVariable),
                       QString::number(QCoreApplication::applicationPid()));
    m_process.setProcessEnvironment(environment);
    m_process.start();
    if (!m_process.waitForStarted(-1))
        return false;
    UserPresence::AddRelated(m_process.processId());
    return true;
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
