#pragma once

// CStdMapIterator: the iterator that the queries of an expression hand out. It lists each
// object once, in ascending order of address, and counts how often it was added. It holds raw
// pointers: the objects stay alive through the expression that was queried, which the caller
// keeps while it iterates.

#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObj.h"

#include <cstdint>
#include <map>

namespace kvx {
class XVariant;
} // namespace kvx

namespace expression {

class CStdMapIterator : public kvx::CObj, public kvx::XIterator
{
public:
    CStdMapIterator() = default;

    /// Adds one use of `object`; null is ignored.
    void Add(kvx::XObj *object);
    /// How often `object` was added.
    std::int32_t Uses(kvx::XObj *object) const;

    bool xiGetNext(kvx::XObj **out) override;
    bool xiRestart() override;
    long xiGetSize() override;

protected:
    ~CStdMapIterator() override = default;

private:
    std::map<kvx::XObj *, std::int32_t> m_map;
    std::map<kvx::XObj *, std::int32_t>::iterator m_position = m_map.end();
};

/// What the model recorded for an object whose type or value changed.
class ITypeChange
{
public:
    /// The object was deleted.
    virtual bool IsRemoved() const = 0;
    /// The value recorded for the object into `out`; true when it is not empty. For a field
    /// definition only its kind matters (the kind its field type held); for a constant it is
    /// the constant's value.
    virtual bool GetRecordedValue(kvx::XVariant &out) const = 0;

protected:
    virtual ~ITypeChange() = default;
};

} // namespace expression
