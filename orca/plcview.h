#pragma once
// The ladder view until the ladder editor takes its place: a blank view
// with the simulator and monitor states the main frame consults.
#include <QWidget>

namespace orca {

class CPlcView : public QWidget {
    Q_OBJECT
public:
    explicit CPlcView(QWidget* parent = nullptr);
    ~CPlcView() override;

    // The simulator and the online monitor toggle on their commands.
    void OnOperationSimulator() { m_bSimulating = !m_bSimulating; }
    void OnOperationMonitor() { m_bMonitoring = !m_bMonitoring; }
    void RefreshUsedElements() { }
    void PushUndo() { }

    int m_bSimulating = 0;
    int m_bMonitoring = 0;
};

// The current ladder view; null while there is none.
extern CPlcView* thePlcView;

} // namespace orca
