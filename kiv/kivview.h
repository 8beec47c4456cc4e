#pragma once
// The launcher's picture: Start.bmp of the program folder, read on every
// paint and stretched over the whole view; nothing when it is missing.
#include <QWidget>

namespace kiv {

class CKivView : public QWidget {
    Q_OBJECT
public:
    CKivView(const QString& programFolder, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_picture;
};

} // namespace kiv
