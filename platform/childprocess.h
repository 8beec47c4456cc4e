#pragma once
// Another program of the family run from this one: started directly (no
// shell, no command line), with no arguments, in this program's environment
// (which names this program to it) and current folder, its output going
// where ours goes.
#include <QProcess>
#include <QString>

class CChildProcess {
public:
    CChildProcess();
    CChildProcess(const CChildProcess&) = delete;
    CChildProcess& operator=(const CChildProcess&) = delete;

    // False, with the reason in ErrorText(), when the program cannot be
    // started (missing, not executable).
    bool Start(const QString& program);
    // Returns when the program has ended. Events other than the user's go
    // on meanwhile, so windows still paint.
    void WaitForExit();
    QString ErrorText() const { return m_process.errorString(); }

private:
    QProcess m_process;
};
