#pragma once

// XChField: one field as a box shows it: which field definition, the way to the field's value
// for the box, and the field's looks (text, shadow, picture, picture shadow), stored or with
// conditional formatting applied. The chart library's box and field elements, validators, find
// and replace and comparison read fields through it.

#include "Smorvale/Model/XPtr.h"

#include <cstdint>

namespace kvx {

class CShadowStyle;
class CTextStyle;
class CZtImageStyle;
class XChFieldDef;
class XChFieldVal;
class XChPosition;

class XChField : public virtual XObj
{
public:
    /// The field definition into `out`; false and null when there is none.
    virtual bool GetFieldDef(XPtr<XChFieldDef> *out) = 0;
    virtual std::int32_t GetSchema() = 0;
    virtual int GetType() = 0;
    /// The XVariant kind that values of the field have.
    virtual int GetValueKind() = 0;
    /// The value object of this field for the box into `out`; false and null when there is
    /// none.
    virtual bool GetFieldVal(XPtr<XChFieldVal> *out) = 0;
    /// The id of the field definition.
    virtual int GetId() = 0;
    /// The looks: the members `style` asks for, stored (`effective` false) or with conditional
    /// formatting applied; false when the field has no look of that kind.
    virtual bool GetPictureShadowStyle(CShadowStyle &style, bool effective) = 0;
    virtual bool GetPictureStyle(CZtImageStyle &style, bool effective) = 0;
    virtual bool GetShadowStyle(CShadowStyle &style, bool effective) = 0;
    virtual bool GetTextStyle(CTextStyle &style, bool effective) = 0;
    /// The box into `out`; false when there is none.
    virtual bool GetPosition(XPtr<XChPosition> *out) = 0;
};

} // namespace kvx
