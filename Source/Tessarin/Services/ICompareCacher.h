#pragma once

// ICompareCacher: what a caller that sorts many field values may hand the comparer so that
// each value, its name text and its value text are worked out only once. Every operation
// answers whether it gave a result; the comparer reads the value itself where none is given.
//
// A cache may also keep one CCompareKey per value (made by CComparer::MakeCompareKey on first
// asking): a sort then touches nothing but the two keys of a comparison, neither the value
// objects nor a copy of their values.

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

class XChFieldVal;
class XVariant;

/// What the comparer reads of one value, in one small record: its type word, the kind of its
/// value, the number money, amounts and dates compare by, and the text texts compare by.
struct CCompareKey
{
    std::int32_t typeWord = 0; ///< the field type in the low byte, its format in the next
    std::int32_t kind = 0;     ///< the value's kind (XVariant); empty when it holds none
    std::int64_t money = 0;    ///< money, in ten-thousandths
    double number = 0;         ///< an amount, or a date as one continuous number of days
    QString text; ///< a text's display text; for the digit-string formats its stored text
};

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
    /// The value's key, kept by the cache for as long as the sort runs; null (the default)
    /// when the cache keeps none, and the three operations above are asked instead.
    virtual const CCompareKey *GetCachedKey(XChFieldVal *value)
    {
        (void)value;
        return nullptr;
    }
};

} // namespace kvx
