#pragma once

// CZTDoubleValidator: the base of the validators of numbers (amounts and money). A formula
// field is read-only; the field's value starts the edit in the number's edit form; the edited
// text, trimmed, is read back with the field's own format (empty text clears the value, text
// that does not read clears it too). They paste through the window itself.

#include "TessarinEdit/Validators/ZTEditFieldValidator.h"

class QString;

namespace kvx {

class CZTDoubleValidator : public CZTEditFieldValidator
{
public:
    CZTDoubleValidator(XChField *field, XIFHolder *host);
    ~CZTDoubleValidator() override;

    void DoPaste() override;
    /// Always true.
    bool GetValue(XVariant &value) override;

protected:
    /// Read-only for a formula field; the edit text from the field's value (called by the
    /// derived constructor, once the edit form can be asked for).
    void StartFromValue(XChField *field, XIFHolder *host);
    /// The edit form of `value` in the field's format into `out`.
    virtual void FormatForEdit(XChField *field, const XVariant &value, XIFHolder *host,
                               QString &out) = 0;
    /// `text` (trimmed, not empty) read with the field's format into `value`, which is empty
    /// when the text does not read.
    virtual void ReadBack(const QString &text, XVariant &value) = 0;
};

} // namespace kvx
