#pragma once
#include "common/maskedbehavior.h"
#include "common/validedit.h"

// An edit that is its own mask behaviour: GetMask and SetMask are called on
// the edit itself.
class CMaskedEdit : public CValidEdit, public CMaskedBehavior {
    Q_OBJECT
public:
    explicit CMaskedEdit(const QString& mask = QString(), QWidget* parent = nullptr);

    QString ValidText(const QString& text) const override;

protected:
    void HandleChar(QChar c) override;
    void HandleKeyDown(int key) override;
    void HandlePaste() override;
};
