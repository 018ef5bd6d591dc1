#pragma once

// What the sub-chart upkeep asks of a position's box and of the properties it copies: the box
// object behind a position (its title field, the collection it hands out, its box designs),
// properties that refer to another model object, and the kind word of such an object.

#include "Smorvale/Model/XPtr.h"

#include <cstdint>

class QString;

namespace kvx {

class XChBoxDesign;

/// The box object of a position.
class XChBoxObject : public virtual XObj
{
public:
    /// True when the box has a title field (its name style, property kind 15, with bit 4) that
    /// holds a value.
    virtual bool HasTitleValue() = 0;
    /// The text of the box's title field into `out`; empty when it has none.
    virtual void GetTitleText(QString &out) = 0;
    /// The number of elements of the collection the box hands out (new sub-chart names count
    /// with it).
    virtual int GetCollectionSize() = 0;
    /// The box's design of `kind` (1 to 6) into `out`; false (and null) when it has none.
    virtual bool GetBoxDesign(int kind, XPtr<XChBoxDesign> *out) = 0;
    /// Whether the sub-chart of this box's position is captured when only some peers of its
    /// group keep their links.
    virtual bool CapturesSubChart() = 0;
};

/// The property type of a property whose value refers to a model object.
inline constexpr int propTypeReference = 9;

/// A property that may refer to another model object. It is not counted: the property keeps
/// what it refers to the way its style class does.
class XChRefProperty
{
public:
    /// The property's type; propTypeReference when its value refers to an object.
    virtual int GetPropType() const = 0;
    /// The object referred to; null when none.
    virtual XObj *GetReferenced() const = 0;
    /// Makes the property refer to `object`.
    virtual void SetReferenced(XObj *object) = 0;

protected:
    ~XChRefProperty() = default;
};

/// The kind word of the objects a reference of a copied box design may point to: such a
/// reference is re-pointed to the sub-chart made again; any other keeps the design from being
/// copied.
inline constexpr std::uint32_t kindWordRepointable = 256;

class XChKindWord
{
public:
    virtual std::uint32_t GetKindWord() = 0;

protected:
    ~XChKindWord() = default;
};

} // namespace kvx
