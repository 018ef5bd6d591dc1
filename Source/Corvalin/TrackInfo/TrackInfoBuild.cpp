// Building a change description: every entry of the item's change map, in map order, goes
// to the collector of the item's kind.

#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/TrackInfo/TrackInfo.h"
#include "Corvalin/TrackInfo/TrackInfoModel.h"
#include "Corvalin/Tracking/ChangeMap.h"
#include "Corvalin/Tracking/Tracking.h"
#include "Corvalin/Undo/Doing.h"
#include "Smorvale/Model/XChRecord.h"

#include <cstring>

namespace nmTrack {

namespace model = kvx::track_info_model;

struct CTrackInfo::SEntry
{
    int property;
    kvx::CDataUnknown *object;
    std::uint32_t operation;
    const kvx::CUndoBuf *oldData;
    const kvx::CUndoBuf *newData;
};

namespace track_info_build_impl {

constexpr int propDeleted = kvx::lcDeleted;
constexpr int propCreated = kvx::lcCreated;
constexpr int propHolder = -4;
constexpr int propRecordPerson = 26;
constexpr int propEnteredText = 99;
constexpr int propText = 35;
constexpr int propMoney = 54;
constexpr int propNumber = 72;
constexpr int propReference = 26;
constexpr int propEmptied = 92;

/// The object a reference record's buffer names; null for none or no buffer.
kvx::CDataUnknown *referenceIn(const kvx::CUndoBuf *buffer)
{
    if (!buffer || buffer->Size() != static_cast<int>(sizeof(void *)))
        return nullptr;
    kvx::CDataUnknown *object = nullptr;
    std::memcpy(&object, buffer->Data(), sizeof object);
    return object;
}

/// The value a value record's old buffer holds, by the member it belongs to.
kvx::XVariant decode(int property, std::uint32_t operation, const kvx::CUndoBuf *buffer)
{
    kvx::XVariant value;
    if (!buffer || buffer->Size() <= 0)
        return value;
    const unsigned char *bytes = buffer->Data();
    const int size = buffer->Size();
    switch (property) {
    case propReference:
        if (operation == kvx::drkReference) {
            kvx::CDataUnknown *object = referenceIn(buffer);
            value.SetObject(object ? static_cast<kvx::XObj *>(object) : nullptr);
        }
        break;
    case propText:
    case propEnteredText: {
        // The text's length in bytes, not terminated.
        QString text(size / 2, Qt::Uninitialized);
        std::memcpy(text.data(), bytes, static_cast<std::size_t>(size / 2) * 2);
        value.SetText(text);
        break;
    }
    case propMoney:
        if (size == 8) {
            std::int64_t money = 0;
            std::memcpy(&money, bytes, sizeof money);
            value.SetMoney(money);
        }
        break;
    case propNumber:
        if (size == 8) {
            double number = 0;
            std::memcpy(&number, bytes, sizeof number);
            value.SetAmount(number);
        }
        break;
    default:
        break;
    }
    return value;
}

/// The person an entry names; null for none and for an object of another class.
kvx::CPerson *personIn(kvx::CDataUnknown *object)
{
    return object ? object->AsPerson() : nullptr;
}

int classOf(kvx::CDataUnknown *object)
{
    return object ? object->GetClassId() : 0;
}

} // namespace track_info_build_impl

namespace impl = track_info_build_impl;

CTrackInfo::CTrackInfo(kvx::CTracking *tracking)
    : m_tracking(tracking)
{}

CTrackInfo::~CTrackInfo() = default;

void CTrackInfo::pushBox(int key, kvx::CPosition *box)
{
    m_boxes.emplace_back(key, XPtr<kvx::CPosition>(box));
}

void CTrackInfo::pushPerson(kvx::CPerson *person)
{
    m_persons.emplace_back(person);
}

void CTrackInfo::pushFieldValue(kvx::CFieldVal *value)
{
    m_fieldValues.emplace_back(value);
}

bool CTrackInfo::holdsFieldValue(const kvx::CFieldVal *value) const
{
    for (const XPtr<kvx::CFieldVal> &held : m_fieldValues) {
        if (held.Get() == value)
            return true;
    }
    return false;
}

void CTrackInfo::Build(std::uint16_t flags, const kvx::CChangeMap &changes)
{
    void (CTrackInfo::*handler)(const SEntry &) = nullptr;
    switch (flags & 7) {
    case 1:
        handler = &CTrackInfo::onEdit;
        break;
    case 2:
        handler = &CTrackInfo::onAdd;
        break;
    case 3:
        handler = &CTrackInfo::onMove;
        break;
    case 4:
        handler = &CTrackInfo::onDelete;
        break;
    case 5:
        handler = &CTrackInfo::onAssign;
        break;
    default:
        return;
    }
    for (const auto &[key, values] : changes.GetEntries()) {
        if (!key.object)
            continue;
        const SEntry entry{key.property, key.object, key.operation, values.oldData.get(),
                           values.newData.get()};
        (this->*handler)(entry);
    }
}

void CTrackInfo::onEdit(const SEntry &entry)
{
    if (impl::classOf(entry.object) != kvx::ciFieldVal)
        return;
    kvx::CFieldVal *field = entry.object->AsFieldVal();
    if (!field)
        return;
    if (!holdsFieldValue(field)) {
        pushFieldValue(field);
        if (kvx::CPerson *person = field->OwnPerson())
            pushPerson(person);
    }
    if (entry.property == impl::propEmptied)
        return;
    const int key = entry.property == impl::propEnteredText ? ivOldEnteredText : ivOldValue;
    m_values.emplace_back(key, impl::decode(entry.property, entry.operation, entry.oldData));
}

void CTrackInfo::onAdd(const SEntry &entry)
{
    if (entry.property != impl::propCreated || entry.operation != kvx::drkLife)
        return;
    const int classId = impl::classOf(entry.object);
    if (classId == kvx::ciPosition) {
        kvx::CPosition *box = entry.object ? entry.object->AsBox() : nullptr;
        if (box && box->GetKind() >= 2 && box->GetKind() <= 4)
            pushBox(ioBox, box);
    } else if (classId == kvx::ciPerson) {
        pushPerson(impl::personIn(entry.object));
    }
}

void CTrackInfo::onMove(const SEntry &entry)
{
    if (impl::classOf(entry.object) != kvx::ciPosition || entry.property != impl::propHolder)
        return;
    kvx::CPosition *box = entry.object ? entry.object->AsBox() : nullptr;
    if (!box)
        return;
    pushBox(ioBox, box);
    kvx::CDataUnknown *left = impl::referenceIn(entry.oldData);
    kvx::CPosition *before = left ? left->AsBox() : nullptr;
    if (before)
        pushBox(ioOldManager, model::EffectiveManager(before));
}

void CTrackInfo::onDelete(const SEntry &entry)
{
    const int classId = impl::classOf(entry.object);
    if (classId == kvx::ciRecord && entry.property == impl::propRecordPerson &&
        entry.operation == kvx::drkReference) {
        // Pushed also when the record named nobody: that answers the person of the change.
        if (entry.oldData)
            pushPerson(impl::personIn(impl::referenceIn(entry.oldData)));
        return;
    }
    const bool deleted = entry.property == impl::propDeleted && entry.operation == kvx::drkLife;
    if (!deleted)
        return;
    if (classId == kvx::ciPosition) {
        kvx::CPosition *box = entry.object ? entry.object->AsBox() : nullptr;
        if (!box)
            return;
        pushBox(ioBox, box);
        if (kvx::CPosition *upper = box->ParentBox())
            pushBox(ioOldManager, model::EffectiveManager(upper));
    } else if (classId == kvx::ciPerson) {
        pushPerson(impl::personIn(entry.object));
    }
}

void CTrackInfo::onAssign(const SEntry &entry)
{
    if (impl::classOf(entry.object) != kvx::ciRecord ||
        entry.property != impl::propRecordPerson || entry.operation != kvx::drkReference)
        return;
    kvx::CDataUnknown *assigned = impl::referenceIn(entry.newData);
    kvx::CDataUnknown *left = impl::referenceIn(entry.oldData);
    pushPerson(impl::personIn(assigned ? assigned : left));
    kvx::CPosition *box = findHashedPosition(entry.object->GetId());
    if (!box) {
        kvx::CRecord *record = entry.object ? entry.object->AsRecord() : nullptr;
        if (record && !record->Positions().empty())
            box = record->Positions().front().own;
    }
    if (assigned) {
        pushBox(ioBox, box);
        pushBox(ioAssignedBox, box);
        return;
    }
    kvx::CPosition *manager = box ? box->ParentBox() : nullptr;
    if (manager && manager->GetKind() == kvx::pkGroup)
        manager = manager->ParentBox();
    pushBox(ioOldManager, manager);
    pushBox(ioVacatedBox, box);
}

kvx::CPosition *CTrackInfo::findHashedPosition(long id) const
{
    class CPosSearcher final : public kvx::CTracking::IHashEnumer
    {
    public:
        explicit CPosSearcher(long id)
            : m_id(id)
        {}
        bool OnEntry(const kvx::CTracking::SIndexEntry &entry) override
        {
            return entry.object && entry.object->GetClassId() == kvx::ciPosition &&
                   entry.object->GetId() == m_id;
        }

    private:
        long m_id;
    };
    if (!m_tracking)
        return nullptr;
    CPosSearcher searcher(id);
    const kvx::CTracking::SIndexEntry *found = m_tracking->FindIndexEntry(searcher);
    return found && found->object ? found->object->AsBox() : nullptr;
}

} // namespace nmTrack
