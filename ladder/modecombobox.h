#pragma once
// The operand-type lists of the element pages: a drop-down list that tells
// its page which list the user chose in by the message number 1073 + its id.
#include <QComboBox>

class CModeComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CModeComboBox(QWidget* parent = nullptr);

    // Set by the owner page: 1 to 7; any other value reports nothing.
    int m_nId = 0;

    static constexpr int kFirstMessage = 1073;

signals:
    // A user's choice in the list, also of the entry already shown.
    void ModeMessage(int message);

private:
    void OnSelchange();
};
