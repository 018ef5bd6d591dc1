#pragma once

// CSmartEditValidator: the validator of a smart field's editor. It accepts whatever is typed
// and reads no value back, so that a smart field's computed value is never overwritten; the
// editor starts with the value as the field shows it.

#include "TessarinEdit/Validators/ZTEditValidator.h"

namespace kvx {

class CSmartEditValidator : public CZTEditValidator
{
public:
    explicit CSmartEditValidator(const QString &shown);
    ~CSmartEditValidator() override;

    void GetInitialText(QString &text) const override;

private:
    QString m_shown;
};

} // namespace kvx
