#pragma once

// CZTField: a field value of the box's position in the box's content: the field definition's
// id (read from the layout's field item), the position's field object (one reference held),
// whether its text is cut, and the range of symbols its text leaves out.

#include "Tessarin/BoxContent/ZTLabel.h"

namespace kvxl6 {
class ILSField;
}

namespace kvxpu {
class IPUPicture;
}

namespace kvx {

class CZtImageStyle;
class XChField;

class CZTField : public CZTLabel
{
public:
    /// Takes a reference on `field` (may be none: the position has no such field).
    CZTField(CZTBox *box, kvxl6::ILSField *item, CZTBoxLayoutInfo *info, XChField *field = nullptr);
    ~CZTField() override;

    // CZTElement
    int GetType() override { return zteField; }
    XObj *GetXObj() override;

    // CZTLabel: the field's looks with conditional formatting applied; the item's without a
    // field object.
    void GetTextStyle(CTextStyle &style) override;
    void GetTextShadow(CShadowStyle &style) override;

    virtual bool GetImageStyle(CZtImageStyle &style);
    virtual void GetImageShadow(CShadowStyle &style);
    /// The picture a picture field shows; none here (the field value's picture is read when
    /// the field is drawn).
    virtual kvxpu::IPUPicture *GetPicture() { return nullptr; }

    long GetID() const { return m_id; }
    XChField *GetXField() const { return m_field; }
    /// The value type of the field shown (5 picture, 6 date...); 0 without a model field or
    /// when the field's type has no value kind.
    int GetFieldType() const;
    kvxl6::ILSField *GetLSField() const;
    bool IsTruncate() const { return m_truncate; }
    void SetTruncate(bool on) { m_truncate = on; }
    void SetEliminateSymbols(int first, int second)
    {
        m_eliminateFirst = first;
        m_eliminateSecond = second;
    }
    /// False, the outputs untouched, while no range is set (first negative); else both
    /// values and whether the second is not negative.
    bool GetEliminateSymbols(int &first, int &second) const;

private:
    long m_id;
    XChField *m_field;
    bool m_truncate = false;
    int m_eliminateFirst = -1;
    int m_eliminateSecond = 0;
};

} // namespace kvx
