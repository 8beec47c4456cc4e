#pragma once
// Typing a number into a drop-down list of the numbers "01", "02", ...: a
// key chooses its number and drops the list down; a second key makes one
// hexadecimal number with the first (1 then 2 is 0x12) when that lies below
// the limit, else the second key's number stands.
#include <QObject>

#include <functional>

class QComboBox;

class NumberListTyping : public QObject {
public:
    // keys: the upper-case digits and letters that type (the keypad's digits
    // count as well); limit: 0 while the list takes no typing; chosen: runs
    // after each choice, as the list's own selection change would.
    NumberListTyping(QComboBox* list, const char* keys, std::function<int()> limit, std::function<void()> chosen);

    int FirstKey() const { return m_nFirstKey; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnKey(char key);

    QComboBox* m_list;
    const char* m_keys;
    std::function<int()> m_limit;
    std::function<void()> m_chosen;
    int m_nFirstKey = 0;
};
