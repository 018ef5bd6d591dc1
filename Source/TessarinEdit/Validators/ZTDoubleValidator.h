#pragma once

// CZTDoubleValidator: the base of the validators of numbers (amounts and money). A formula
// field is read-only; the field's value starts the edit in the number's edit form; the edited
// text, trimmed, is read back with the field's own format (empty text clears the value; text
// that does not read is refused, so the value stays). They paste through the window itself.

#include "TessarinEdit/Validators/ZTEditFieldValidator.h"

class QString;

namespace kvx {

class CZTDoubleValidator : public CZTEditFieldValidator
{
public:
    CZTDoubleValidator(XChField *field, XIFHolder *host);
    ~CZTDoubleValidator() override;

    void DoPaste() override;
    /// The typed value into `value`: empty for blank text. False, `value` untouched, when the
    /// text does not read as the field's type.
    bool GetValue(XVariant &value) override;

protected:
    /// Read-only for a formula field; the edit text from the field's value (called by the
    /// derived constructor, once the edit form can be asked for).
    void StartFromValue(XChField *field, XIFHolder *host);
    /// The edit form of `value` in the field's format into `out`.
    virtual void FormatForEdit(XChField *field, const XVariant &value, XIFHolder *host,
                               QString &out) = 0;
    /// `text` (trimmed, not empty) read with the field's format into `value`; false when the
    /// text does not read as a value the field can hold.
    virtual bool ReadBack(const QString &text, XVariant &value) = 0;
};

} // namespace kvx
