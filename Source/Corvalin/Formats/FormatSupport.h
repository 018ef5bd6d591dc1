#pragma once

// The helpers every format object source of this folder uses: the style record or format
// object behind an object, the hash mixer, lengths that can equal themselves, record data read
// back as values or text, and the creator of a class (all registered in FormatClasses.cpp).
// Private to the format sources.

#include "Corvalin/Cache/DataCached.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XVariant.h"

#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

namespace kvx::formatsupport {

/// The property behind a value, or null.
inline XProperty *propertyOf(const XVariant &value)
{
    return value.GetObject() ? value.GetObject()->AsProperty() : nullptr;
}

/// The style record of class `Style` a property holds, or null.
template <class Style> const Style *styleOf(const XProperty *property)
{
    return property ? XPropT<Style>::recordOf(*property) : nullptr;
}

template <class Style> Style *styleOf(XObj *object)
{
    return const_cast<Style *>(styleOf<Style>(object ? object->AsProperty() : nullptr));
}

template <class Style> Style *styleOf(const XVariant &value)
{
    return styleOf<Style>(value.GetObject());
}

/// The format object of class `T` an object is, or null.
template <class T> T *formatOf(XObj *object)
{
    CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
    return data ? dynamic_cast<T *>(data) : nullptr;
}

/// A prototype that is itself a format object of class `Format`: its hash goes to `hash` and
/// the answer is whether `classId` is its class. Nothing for any other prototype.
template <class Format> std::optional<bool> ownHash(XObj *prototype, int classId, std::size_t &hash)
{
    Format *own = formatOf<Format>(prototype);
    if (!own)
        return std::nullopt;
    hash = own->HashKey();
    return classId == own->GetClassId();
}

/// Compares two format objects by filling a property of class `Prop` (with `members` asked
/// for) from `other` and matching it: the rules of a match stay in one place.
template <class Prop>
bool matchesFormat(CDataCached &self, CDataCached &other, std::int32_t members)
{
    XPropAuto<Prop> probe(members);
    XVariant value;
    value.SetObject(&probe);
    return other.GetValue(value) && self.IsEqual(&probe);
}

inline std::size_t mix(std::size_t hash, std::size_t value)
{
    return (hash ^ value) * 1099511628211ull + 0x9e3779b97f4a7c15ull;
}

/// A length that can equal itself: NaN and infinities become 0.
inline double finite(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

/// A value of type `T` read from record data that need not be aligned.
template <class T> T scalar(const void *data)
{
    T value;
    std::memcpy(&value, data, sizeof(T));
    return value;
}

/// A text record: `count` code units, or up to the terminating zero (at most `limit` units)
/// when the count is 0. Empty for no data.
inline QString textOf(const void *data, int count, qsizetype limit = -1)
{
    if (!data)
        return {};
    const auto *units = static_cast<const char16_t *>(data);
    qsizetype length = count;
    if (count <= 0) {
        length = 0;
        while ((limit < 0 || length < limit) && units[length] != 0)
            ++length;
    }
    return QString(reinterpret_cast<const QChar *>(units), length);
}

} // namespace kvx::formatsupport

// The creator of a format class, registered while the engine loads: it makes objects of
// `Format` (whose constructor only its nested Creator may call) for class `ClassId`.
#define ZT_FORMAT_CREATOR(Format, ClassId)                                                         \
    class Format::Creator final : public CDataHolder::Creator                                      \
    {                                                                                              \
    public:                                                                                        \
        Creator()                                                                                  \
            : CDataHolder::Creator(ClassId, sizeof(Format), #Format)                               \
        {}                                                                                         \
        bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override                \
        {                                                                                          \
            return Deliver(new Format(holder, id), out);                                           \
        }                                                                                          \
    };
