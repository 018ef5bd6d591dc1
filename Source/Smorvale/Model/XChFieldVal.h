#pragma once

// XChFieldVal: what one position, person or office holds for one field definition. Panels,
// import, comparison and the chart library read and write a value through this interface and
// the persistent base's GetValue and SetValue.

#include "Smorvale/Model/XPtr.h"

#include <cstdint>

namespace kvx {

class CFieldValStyle;
class XChFieldDef;
class XChOffice;
class XChPerson;
class XVariant;

class XChFieldVal : public virtual XObj
{
public:
    /// The id of the field definition, which is also the value's own id.
    virtual int GetFieldDefId() = 0;
    /// The field definition into `out`; false and null when there is none.
    virtual bool GetFieldDef(XPtr<XChFieldDef> *out) = 0;
    /// Fills the members `style` asks for (the link as member 0x1); false, members cleared,
    /// when the value cannot fill it.
    virtual bool GetStyle(CFieldValStyle &style) = 0;
    /// The field definition's whole schema word (0 without one).
    virtual std::int32_t GetSchema() = 0;
    /// The field type: the schema's low byte.
    virtual int GetType() = 0;
    /// The XVariant kind that values of this field have.
    virtual int GetValueKind() = 0;
    /// Sets the value on a position and on its clone partner; `clearCaches` first drops the
    /// boxes' cached computed values. False, nothing changed, when the holder is no position.
    virtual bool SetSharedValue(const XVariant &value, bool clearCaches) = 0;
    /// The holder as a person into `out`; answers its id, -1 when the holder is no person.
    virtual int GetPerson(XPtr<XChPerson> *out) = 0;
    /// The holder as an office into `out`; answers its id, -1 when the holder is no office.
    virtual int GetOffice(XPtr<XChOffice> *out) = 0;
};

} // namespace kvx
