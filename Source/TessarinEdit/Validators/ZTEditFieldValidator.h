#pragma once

// CZTEditFieldValidator: the base of the validators of typed field values. It knows the model
// field and the host services, keeps the text the editor starts with (and the text GetValue
// last read), and reads what the typed validators need of the field: its definition, its
// current value, and the host's locale formatting (the chart library's own host services, for
// the user's locale, when the host keeps none, or there is no host).

#include "TessarinEdit/Validators/ZTEditValidator.h"

namespace kvx {

class CFieldDef;
class XChField;
class XIFHolder;
class XLocaleInfo;

class CZTEditFieldValidator : public CZTEditValidator
{
public:
    /// Neither is owned; both may be null.
    CZTEditFieldValidator(XChField *field, XIFHolder *host);
    /// The kind of a definition whose values a formula computes: its fields are read-only.
    static constexpr int formulaKind = 3;
    ~CZTEditFieldValidator() override;

    void GetInitialText(QString &text) const override;

    XChField *GetField() const { return m_field; }
    XIFHolder *GetHost() const { return m_host; }

    /// The field's definition (held by the project); null without a field or one.
    static CFieldDef *DefinitionOf(XChField *field);
    /// The field's current value into `out` (empty when it holds none).
    static void FieldValueOf(XChField *field, XVariant &out);
    /// The host's locale formatting; the chart library's host services when it keeps none.
    static const XLocaleInfo &LocaleOf(XIFHolder *host);

protected:
    /// The window's plain text (with the symbol-font fix when asked) into the edit text;
    /// empty without a window.
    void ReadControlText(bool fixSymbolFont);

    QString m_editText;

private:
    XChField *m_field;
    XIFHolder *m_host;
};

} // namespace kvx
