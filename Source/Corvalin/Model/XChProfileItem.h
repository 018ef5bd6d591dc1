#pragma once

// XChProfileItem: one row of a standard profile, showing one field of the selected box as a
// caption and a value. Each look operation fills the members the caller's style asks for (all
// when it asks for none); given a box of a record, the owning profile's conditions are applied:
// `caption` true uses the caption conditions, false the value conditions.

#include "Smorvale/Model/XObj.h"

namespace kvx {

class CProfileItemStyle;
class CShadowStyle;
class CTextStyle;
class CZtImageStyle;
class XChPosition;

class XChProfileItem : public virtual XObj
{
public:
    /// The id of the field definition the item shows.
    virtual int GetId() = 0;
    virtual void GetItemStyle(CProfileItemStyle &style, XChPosition *position) = 0;
    /// The value side's picture shadow (a picture item only).
    virtual void GetPictureShadow(bool caption, CShadowStyle &style, XChPosition *position) = 0;
    /// The value side's picture look (a picture item only).
    virtual void GetImageStyle(bool caption, CZtImageStyle &style, XChPosition *position) = 0;
    /// The caption's text shadow (`caption`), else the value's.
    virtual void GetShadow(bool caption, CShadowStyle &style, XChPosition *position) = 0;
    /// The caption's text look (`caption`), else the value's (a text item only).
    virtual void GetTextStyle(bool caption, CTextStyle &style, XChPosition *position) = 0;

protected:
    ~XChProfileItem() override = default;
};

} // namespace kvx
