#pragma once

// Rows of the version 5 layout objects' record tables (Model/FieldTable.h): every record of
// theirs reports change 4 when it is read, as the layout objects always answered. The objects
// read no record without data, so the rows' readers always have their bytes. Private to the
// version 5 layout sources.

#include "Corvalin/BoxLayouts/L5Element.h"
#include "Corvalin/BoxLayouts/L5Item.h"
#include "Corvalin/BoxLayouts/L5Records.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/FieldTable.h"
#include "Smorvale/Model/XAction.h"

#include <cstdint>
#include <cstring>

namespace kvx::l5rows {

/// What every layout record reports when it is read.
inline constexpr int changeMask = 4;

/// A reference to a shared record of class `ClassId` kept in `Member`, stored as its id (-1 for
/// none); an id that names no record of the class leaves the reference as it was. The row
/// names the record for the writers.
template <class Owner, auto Member, int ClassId>
constexpr fieldtable::FieldRow<Owner> record(int tag, const char *xmlName)
{
    fieldtable::FieldRow<Owner> row{tag, 0, nullptr,
                                    [](const Owner &owner, int fieldTag, XAction &action) {
                                        CDataUnknown *held = (owner.*Member).Get();
                                        const std::int32_t id = held ? held->GetId() : -1;
                                        action.OnField(fieldTag, &id, 0);
                                    },
                                    [](Owner &owner, int, const void *data, int) {
                                        std::int32_t id = 0;
                                        std::memcpy(&id, data, sizeof id);
                                        CDataUnknown *held = (owner.*Member).Get();
                                        CDataUnknown *found = owner.FindRecord(ClassId, id, held);
                                        if (found && found != held)
                                            owner.*Member = XPtr<CDataUnknown>(found);
                                        return true;
                                    }};
    row.value = fieldtable::EFieldValue::ObjectId;
    row.changeMask = changeMask;
    row.xmlName = xmlName;
    row.names = [](const Owner &owner) -> XObj * {
        CDataUnknown *held = (owner.*Member).Get();
        return held ? static_cast<XObject *>(held) : nullptr;
    };
    return row;
}

/// A flag byte kept in `Member`: its lowest bit is read.
template <class Owner, auto Member>
constexpr fieldtable::FieldRow<Owner> flagByte(int tag, const char *xmlName)
{
    fieldtable::FieldRow<Owner> row{tag, 0, nullptr,
                                    [](const Owner &owner, int fieldTag, XAction &action) {
                                        action.OnField(fieldTag, &(owner.*Member), 0);
                                    },
                                    [](Owner &owner, int, const void *data, int) {
                                        owner.*Member =
                                            static_cast<const unsigned char *>(data)[0] & 1;
                                        return true;
                                    }};
    row.changeMask = changeMask;
    row.xmlName = xmlName;
    return row;
}

} // namespace kvx::l5rows

namespace kvx {

/// The rows of the records labels and fields share (CL5Item), at the tags of `Owner`'s kind:
/// each reads its own member (CL5Item's readers), and reports change 4.
template <class Owner> struct CL5ItemRows
{
    using Row = fieldtable::FieldRow<Owner>;
    using Read = bool (*)(Owner &, int, const void *, int);

    static bool readFirstLine(Owner &owner, int, const void *data, int)
    {
        owner.TakeRecord(fciLineFmt, data, owner.m_firstLine);
        return true;
    }
    static bool readSecondLine(Owner &owner, int, const void *data, int)
    {
        owner.TakeRecord(fciLineFmt, data, owner.m_secondLine);
        return true;
    }
    static bool readWeight(Owner &owner, int, const void *data, int)
    {
        owner.ReadWeight(data);
        return true;
    }
    static bool readSize(Owner &owner, int, const void *data, int count)
    {
        owner.ReadSize(data, count);
        return true;
    }
    static bool readPictureRecord(Owner &owner, int, const void *data, int)
    {
        owner.ReadPictureRecord(data);
        return true;
    }
    static bool readPictureNumber(Owner &owner, int, const void *data, int)
    {
        owner.ReadPictureNumber(data);
        return true;
    }
    static bool readFlags(Owner &owner, int, const void *data, int)
    {
        owner.ReadFlags(data);
        return true;
    }
    static constexpr Row common(int tag, void (*write)(const Owner &, int, XAction &), Read read,
                                const char *xmlName)
    {
        Row row{tag, 0, nullptr, write, read};
        row.changeMask = l5rows::changeMask;
        row.xmlName = xmlName;
        return row;
    }
    static XObj *named(CDataUnknown *object)
    {
        return object ? static_cast<XObject *>(object) : nullptr;
    }
    static void writeId(CDataUnknown *object, int tag, XAction &action)
    {
        const std::int32_t id = object ? object->GetId() : -1;
        action.OnField(tag, &id, 0);
    }

    static constexpr Row firstLine(int tag)
    {
        Row row = common(
            tag,
            [](const Owner &owner, int t, XAction &a) { writeId(owner.m_firstLine.Get(), t, a); },
            &readFirstLine, "first-line");
        row.value = fieldtable::EFieldValue::ObjectId;
        row.names = [](const Owner &owner) { return named(owner.m_firstLine.Get()); };
        return row;
    }
    static constexpr Row secondLine(int tag)
    {
        Row row = common(
            tag,
            [](const Owner &owner, int t, XAction &a) { writeId(owner.m_secondLine.Get(), t, a); },
            &readSecondLine, "second-line");
        row.value = fieldtable::EFieldValue::ObjectId;
        row.names = [](const Owner &owner) { return named(owner.m_secondLine.Get()); };
        return row;
    }
    /// Written only while the item's row shares its width by weight.
    static constexpr Row weight()
    {
        return common(
            l5records::tagItemWeight,
            [](const Owner &owner, int, XAction &a) { const_cast<Owner &>(owner).WriteWeight(a); },
            &readWeight, "weight");
    }
    static constexpr Row size(int tag)
    {
        Row row = common(
            tag,
            [](const Owner &owner, int t, XAction &a) {
                const double pair[2] = {owner.m_size.cx, owner.m_size.cy};
                a.OnField(t, pair, 2);
            },
            &readSize, "size");
        row.value = fieldtable::EFieldValue::Array;
        row.fewestElements = 2;
        return row;
    }
    /// The picture's source record while it has one, else its number while it has one.
    static constexpr Row pictureRecord(int tag)
    {
        Row row = common(
            tag,
            [](const Owner &owner, int t, XAction &a) {
                if (owner.m_pictureRecord)
                    writeId(owner.m_pictureRecord.Get(), t, a);
            },
            &readPictureRecord, "picture");
        row.value = fieldtable::EFieldValue::ObjectId;
        row.names = [](const Owner &owner) { return named(owner.m_pictureRecord.Get()); };
        return row;
    }
    static constexpr Row pictureNumber(int tag)
    {
        return common(
            tag,
            [](const Owner &owner, int t, XAction &a) {
                if (!owner.m_pictureRecord && owner.m_hasPictureNumber)
                    a.OnField(t, &owner.m_pictureNumber, 0);
            },
            &readPictureNumber, "picture-number");
    }
    static constexpr Row flags(int tag)
    {
        return common(
            tag,
            [](const Owner &owner, int t, XAction &a) {
                const auto value = static_cast<std::int32_t>(owner.m_flags);
                a.OnField(t, &value, 0);
            },
            &readFlags, "flags");
    }
};

} // namespace kvx
