#pragma once

// Rows of a model class's record table (Model/FieldTable.h) for members that change in place:
// a new value is recorded for undo as a change of its record, and the row's change mask goes
// back to the class, which reports the change as it always did.

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/FieldTable.h"
#include "Corvalin/Model/ModelServices.h"
#include "Smorvale/Model/XRecache.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace kvx::fieldtable {

/// A row for one scalar member, recorded for undo when a record changes it; a record without
/// data changes nothing, or stands for 0 where `EmptyIsZero`. `Count` is the count its record
/// carries (some one-byte records have always been written with 1).
template <auto Member, int Count = 0, bool EmptyIsZero = false>
constexpr auto recorded(int tag, int changeMask, const char *xmlName, int afterVersion = 0)
{
    using Owner = typename detail::MemberOf<decltype(Member)>::owner;
    using T = typename detail::MemberOf<decltype(Member)>::value;
    static_assert(std::is_arithmetic_v<T>, "a recorded row holds one scalar");
    FieldRow<Owner> row{tag, afterVersion, nullptr,
                        [](const Owner &owner, int fieldTag, XAction &action) {
                            action.OnField(fieldTag, &(owner.*Member), Count);
                        },
                        [](Owner &owner, int fieldTag, const void *data, int) {
                            if (!data && !EmptyIsZero)
                                return false;
                            T value{};
                            if (data)
                                std::memcpy(&value, data, sizeof value);
                            T &kept = owner.*Member;
                            if (std::memcmp(&value, &kept, sizeof value) == 0)
                                return false;
                            if (CDataFactory *factory = model_services::FactoryOf(&owner))
                                factory->RecordChange(&owner, fieldTag, &kept, &value, Count,
                                                      Count);
                            kept = value;
                            return true;
                        }};
    row.changeMask = changeMask;
    row.xmlName = xmlName;
    return row;
}

/// A row for a reference to a shared object of class `ClassId` (a format), kept in an XPtr and
/// stored as the object's id (-1 for none). A record names the project's object of that id; an
/// id the project does not hold, or no data, leaves the member empty. The change is recorded as
/// a change of reference; the row names the object for the writers and remaps it for copies.
template <auto Member, int ClassId>
constexpr auto sharedReference(int tag, int changeMask, const char *xmlName, int afterVersion = 0)
{
    using Owner = typename detail::MemberOf<decltype(Member)>::owner;
    FieldRow<Owner> row{tag, afterVersion, nullptr,
                        [](const Owner &owner, int fieldTag, XAction &action) {
                            CDataUnknown *object = (owner.*Member).Get();
                            const std::int32_t id = object ? object->GetId() : -1;
                            action.OnField(fieldTag, &id, 0);
                        },
                        [](Owner &owner, int fieldTag, const void *data, int) {
                            std::int32_t id = -1;
                            if (data)
                                std::memcpy(&id, data, sizeof id);
                            CDataUnknown *object = nullptr;
                            CDataHolder *factory = owner.GetFactory();
                            CDataUnknown *project = factory ? factory->GetRoot() : nullptr;
                            XPtr<XObj> found;
                            if (id >= 0 && project && project->FindChild(ClassId, id, &found) &&
                                found)
                                object = found->AsDataUnknown();
                            auto &kept = owner.*Member;
                            if (object == kept.Get())
                                return false;
                            if (CDataFactory *recorder = model_services::FactoryOf(&owner))
                                recorder->RecordChangeShort(&owner, fieldTag, kept.Get(), object);
                            kept = XPtr<CDataUnknown>(object);
                            return true;
                        }};
    row.value = EFieldValue::ObjectId;
    row.changeMask = changeMask;
    row.xmlName = xmlName;
    row.names = [](const Owner &owner) -> XObj * { return (owner.*Member).Get(); };
    row.remap = [](Owner &owner, XRecache &mapper) {
        auto &kept = owner.*Member;
        if (!kept)
            return;
        XDataUnknown *mapped = mapper.Recache(kept.Get());
        kept = XPtr<CDataUnknown>(mapped ? mapped->AsDataUnknown() : nullptr);
    };
    return row;
}

/// `sharedReference` for a reference written only while it names an object: no record stands
/// for none.
template <auto Member, int ClassId>
constexpr auto sharedReferenceWhileSet(int tag, int changeMask, const char *xmlName,
                                       int afterVersion = 0)
{
    using Owner = typename detail::MemberOf<decltype(Member)>::owner;
    auto row = sharedReference<Member, ClassId>(tag, changeMask, xmlName, afterVersion);
    row.write = [](const Owner &owner, int fieldTag, XAction &action) {
        if (CDataUnknown *object = (owner.*Member).Get()) {
            const std::int32_t id = object->GetId();
            action.OnField(fieldTag, &id, 0);
        }
    };
    return row;
}

/// Reads one record through the table as a model object's ExchAttr does: a record without data
/// reaches its row too (it stands for an empty value). False when the table has no row for
/// `tag`; into `mask` the row's change mask when the value changed, else 0.
template <class Owner>
bool ExchangeFieldRecord(RowsOf<Owner> table, Owner &owner, int tag, const void *data, int count,
                         int &mask)
{
    mask = 0;
    const FieldRow<Owner> *row = FindFieldRow<Owner>(table, tag);
    if (!row)
        return false;
    if ((!row->present || row->present(owner)) && row->read(owner, tag, data, count))
        mask = row->changeMask;
    return true;
}

} // namespace kvx::fieldtable
