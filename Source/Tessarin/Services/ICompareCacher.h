#pragma once

// ICompareCacher: what a caller that sorts many field values may hand the comparer so that
// each value, its name text and its value text are worked out only once. Every operation
// answers whether it gave a result; the comparer reads the value itself where none is given.

class QString;

namespace kvx {

class XChFieldVal;
class XVariant;

class ICompareCacher
{
public:
    virtual ~ICompareCacher() = default;

    /// The display text of a name value (a person's name as the caller shows it).
    virtual bool GetCachedNameText(XChFieldVal *value, QString &out) = 0;
    /// The value itself.
    virtual bool GetCachedValue(XChFieldVal *value, XVariant &out) = 0;
    /// The value as text; false when the value is not text.
    virtual bool GetCachedValueText(XChFieldVal *value, QString &out) = 0;
};

} // namespace kvx
