#pragma once

// The write and visit protocol of persistent objects. An object hands its stored content to an
// XAction: the objects it refers to, its attributes one by one as (tag, data, count), the end
// mark (tag -1, no data, count 0) and its children. Writers, copies, the undo machinery and the
// project-wide walks are all XActions; the older three-operation XDataIterator is served through
// an adapter.

#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/ModelFwd.h"

#include <cstdint>
#include <map>

namespace kvx {

class XAction;

/// The version-5 layouts a writer of an older file has made, by the id of the version-6 layout
/// root each was converted from: a layout shared by many objects is converted once per file.
using XConvertedLayouts = std::map<std::int32_t, std::int32_t>;

/// The tag that ends an object's attributes in a visit.
inline constexpr int endOfAttributesTag = -1;

// The data type of a non-negative attribute tag sits in its low four bits.
enum EAttrType : int {
    atByte = 0,         ///< one byte
    atBytes = 1,        ///< counted bytes
    atShort = 2,        ///< two bytes
    atText = 3,         ///< counted UTF-16 (count 0: zero-terminated)
    atLong = 4,         ///< four bytes
    atLongs = 5,        ///< counted four-byte values
    atDouble = 6,       ///< eight bytes
    atDoubles = 7,      ///< counted eight-byte values
    atInt64 = 8,        ///< eight bytes
    atInt64s = 9,       ///< counted eight-byte values
    atLong2 = 10,       ///< four bytes
    atNoDataFirst = 11, ///< 11 to 15 carry no data
};

/// The data type of a tag; -1 for a structural (negative) tag, whose count means something
/// else than a number of elements.
constexpr int AttrTypeOf(int tag)
{
    return tag < 0 ? -1 : (tag & 0x0F);
}

/// The size in bytes of one element of a data type; 0 for the types that carry no data and for
/// structural tags.
constexpr int AttrElementSize(int type)
{
    switch (type) {
    case atByte:
    case atBytes:
        return 1;
    case atShort:
    case atText:
        return 2;
    case atLong:
    case atLongs:
    case atLong2:
        return 4;
    case atDouble:
    case atDoubles:
    case atInt64:
    case atInt64s:
        return 8;
    default:
        return 0;
    }
}

/// True for the data types whose count gives the number of elements that follow.
constexpr bool AttrIsCounted(int type)
{
    return type == atBytes || type == atText || type == atLongs || type == atDoubles ||
           type == atInt64s;
}

// A part of an object's content that is produced only when a visitor asks for it (a large
// value kept outside the object until it is written).
class XOnDmnd
{
public:
    /// Hands the content to the action as if the object had reported it itself.
    virtual void Deliver(XAction &action) = 0;

protected:
    ~XOnDmnd() = default;
};

class XAction
{
public:
    /// An object that the visited object refers to (not owned by it).
    virtual void OnReference(XObj *object) = 0;
    /// One attribute: the tag (its low four bits give the data type), the data and the count.
    virtual void OnField(int tag, const void *data, int count) = 0;
    /// A part delivered on demand; the action asks it to deliver itself when it needs it.
    virtual void OnLazyValue(XOnDmnd *part) = 0;
    /// One child of the visited object.
    virtual void OnChild(XObj *child) = 0;
    /// The file version the action writes (first word), followed by what the writer needs to
    /// know; null means the current version.
    virtual const int *GetVersion() = 0;
    /// The writer's converted layouts; null for an action that keeps none (the default), in
    /// which older files carry no version-5 layouts.
    virtual XConvertedLayouts *GetConvertedLayouts() { return nullptr; }

protected:
    ~XAction() = default;
};

// The older visitor of an object's content: fields, children and references only.
class XDataIterator
{
public:
    virtual void OnField(int tag, const void *data, int count) = 0;
    virtual void OnChild(XObj *child) = 0;
    virtual void OnReference(XObj *object) = 0;

protected:
    ~XDataIterator() = default;
};

// An action applied to every persistent object of a subtree (clearing marks, embedding
// pictures, merging equal formats).
class XDataAction
{
public:
    virtual void Apply(CDataUnknown *object) = 0;

protected:
    ~XDataAction() = default;
};

} // namespace kvx
