// The item's stored form, described once in a record table (Model/FieldTable.h): its flags in
// the older and the current record, the format records it refers to (L6Records.h lists them
// with the file versions that carry them), its criteria, its text, the field definition a free
// item shows the caption of, its profile, and the line an old file kept after the item. Every
// record reports change 4 when it is read, as items always answered.

#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Item.h"
#include "Corvalin/BoxLayouts/L6Records.h"
#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/FieldTable.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XRecache.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <span>
#include <string>

namespace kvx {

using namespace l6records;

namespace {

std::int32_t l6ItemRecordsInt(const void *data)
{
    std::int32_t value = 0;
    std::memcpy(&value, data, sizeof value);
    return value;
}

void l6ItemRecordsWriteId(const XObj *object, std::int32_t id, int tag, XAction &action)
{
    const std::int32_t stored = object ? id : -1;
    action.OnField(tag, &stored, 0);
}

} // namespace

// The rows, in the order they are written. The objects named are listed as they always were:
// the field definition shown, the picture's and the text's records, the profile, the borders,
// fill and shadow, then the criteria (whatever the version).
struct CL6ItemFields
{
    using Row = fieldtable::FieldRow<CL6Item>;

    static constexpr int changeMask = 4;

    static constexpr Row common(int tag, void (*write)(const CL6Item &, int, XAction &),
                                bool (*read)(CL6Item &, int, const void *, int),
                                const char *xmlName, int afterVersion = 0)
    {
        Row row{tag, afterVersion, nullptr, write, read};
        row.changeMask = changeMask;
        row.xmlName = xmlName;
        return row;
    }

    static void writeFlags(const CL6Item &item, int tag, XAction &action)
    {
        const auto flags = static_cast<std::int32_t>(item.m_flags);
        action.OnField(tag, &flags, 0);
    }
    static constexpr Row oldFlags()
    {
        return common(
            tagOldFlags, &writeFlags,
            [](CL6Item &item, int, const void *data, int) {
                item.m_flags = static_cast<std::uint32_t>(l6ItemRecordsInt(data)) &
                               CL6Item::oldFlagsMask;
                return true;
            },
            "old-flags");
    }
    static constexpr Row flags()
    {
        return common(
            tagFlags, &writeFlags,
            [](CL6Item &item, int, const void *data, int) {
                item.m_flags = static_cast<std::uint32_t>(l6ItemRecordsInt(data));
                return true;
            },
            "flags");
    }

    /// A format record the item refers to: written from the version that first carries it, and
    /// by a field item only when it is no text look of a free item. Read by every item.
    template <int Slot> static CDataUnknown *slotRecord(const CL6Item &item)
    {
        if (itemSlots[Slot].freeItemsOnly && item.isFieldItem())
            return nullptr;
        return const_cast<CL6Item &>(item).records()[static_cast<std::size_t>(Slot)].Get();
    }
    template <int Slot> static constexpr Row slot(const char *xmlName)
    {
        constexpr ItemSlot described = itemSlots[Slot];
        Row row = common(
            described.tag,
            [](const CL6Item &item, int tag, XAction &action) {
                if (itemSlots[Slot].freeItemsOnly && item.isFieldItem())
                    return;
                CDataUnknown *record = slotRecord<Slot>(item);
                l6ItemRecordsWriteId(record, record ? record->GetId() : -1, tag, action);
            },
            [](CL6Item &item, int, const void *data, int) {
                item.setRecordById(Slot, l6ItemRecordsInt(data));
                return true;
            },
            xmlName,
            described.fromVersion ? fieldtable::carriedFrom(described.fromVersion) : 0);
        row.value = fieldtable::EFieldValue::ObjectId;
        row.names = [](const CL6Item &item) -> XObj * {
            CDataUnknown *record = slotRecord<Slot>(item);
            return record ? static_cast<XObject *>(record) : nullptr;
        };
        return row;
    }
    /// A copy into another project brings the picture's source along, and a free item's font
    /// and text format; the other records are the project's own.
    template <int Slot> static constexpr Row remappedSlot(const char *xmlName)
    {
        Row row = slot<Slot>(xmlName);
        row.remap = [](CL6Item &item, XRecache &mapper) {
            if (itemSlots[Slot].freeItemsOnly && item.isFieldItem())
                return;
            CDataUnknown *field = item.records()[static_cast<std::size_t>(Slot)].Get();
            if (!field)
                return;
            XDataUnknown *now = mapper.Recache(field);
            item.putRecord(Slot, now ? dynamic_cast<CDataUnknown *>(now) : nullptr);
        };
        return row;
    }

    static constexpr Row criteria()
    {
        Row row = common(
            tagCriteria,
            [](const CL6Item &item, int tag, XAction &action) {
                if (!item.m_criteria)
                    return;
                auto *held = dynamic_cast<XChCriteria *>(item.m_criteria.Get());
                l6ItemRecordsWriteId(held, held ? held->GetId() : -1, tag, action);
            },
            [](CL6Item &item, int, const void *data, int) {
                item.setReference(item.m_criteria, ciCriteria, l6ItemRecordsInt(data));
                return true;
            },
            "criteria", fieldtable::carriedFrom(version8));
        row.value = fieldtable::EFieldValue::ObjectId;
        row.names = [](const CL6Item &item) { return item.m_criteria.Get(); };
        return row;
    }

    /// A field item's prefix, a free item's label or the caption of the field definition it
    /// shows; an empty text is written with count 0 (it runs to its terminator).
    static void writeText(const CL6Item &item, int tag, XAction &action)
    {
        CDataUnknown *def = item.FieldDefObject();
        QString text;
        if (item.isFieldItem())
            text = item.m_prefixText;
        else if (def)
            text = CL6Item::FieldName(def);
        else if (item.m_content.GetKind() == xvText)
            text = item.m_content.GetText();
        action.OnField(tag, text.isEmpty() ? static_cast<const void *>(u"") : text.utf16(),
                       static_cast<int>(text.size()));
    }
    static bool readText(CL6Item &item, int, const void *data, int count)
    {
        // A negative count is refused by CheckField; given one all the same, nothing is read.
        if (count < 0)
            return false;
        const auto *units = static_cast<const char16_t *>(data);
        const std::size_t length = count > 0 ? static_cast<std::size_t>(count)
                                             : std::char_traits<char16_t>::length(units);
        // Unit for unit as stored: a leading U+FFFE or U+FEFF is text, no byte-order mark.
        const QString text(reinterpret_cast<const QChar *>(units), static_cast<qsizetype>(length));
        if (item.isFieldItem())
            item.m_prefixText = text;
        else if (!item.FieldDefObject())
            item.SetLabelText(text);
        return true;
    }
    static constexpr Row text()
    {
        Row row = common(tagText, &writeText, &readText, "text");
        row.value = fieldtable::EFieldValue::Text;
        return row;
    }

    /// The field definition a free item shows the caption of (a field item's own is named by
    /// its place in the cell); the row names either's for the writers.
    static constexpr Row fieldDef()
    {
        Row row = common(
            tagFieldDefId,
            [](const CL6Item &item, int tag, XAction &action) {
                CDataUnknown *def = item.FieldDefObject();
                if (!item.isFieldItem() && def) {
                    const std::int32_t id = def->GetId();
                    action.OnField(tag, &id, 0);
                }
            },
            [](CL6Item &item, int, const void *data, int) {
                if (item.isFieldItem())
                    return false;
                XProject *project = item.GetProject();
                XChFieldDef *def = nullptr;
                if (project && project->GetFieldDef(l6ItemRecordsInt(data), &def) && def) {
                    item.m_content.SetObject(def);
                    def->Release();
                } else {
                    item.m_content.Clear();
                }
                return true;
            },
            "field");
        row.value = fieldtable::EFieldValue::ObjectId;
        row.names = [](const CL6Item &item) -> XObj * {
            return item.m_content.GetKind() == xvObject ? item.m_content.GetObject() : nullptr;
        };
        return row;
    }

    static constexpr Row profile()
    {
        Row row = common(
            tagProfile,
            [](const CL6Item &item, int tag, XAction &action) {
                if (auto *held = dynamic_cast<XChProfile *>(item.m_profile.Get())) {
                    const std::int32_t id = held->GetId();
                    action.OnField(tag, &id, 0);
                }
            },
            [](CL6Item &item, int, const void *data, int) {
                item.setReference(item.m_profile, ciProfile, l6ItemRecordsInt(data));
                return true;
            },
            "profile");
        row.value = fieldtable::EFieldValue::ObjectId;
        row.names = [](const CL6Item &item) { return item.m_profile.Get(); };
        return row;
    }

    /// Only read: an old file's line after the item, turned into borders.
    static constexpr Row oldSeparator()
    {
        return common(
            tagOldSeparator, nullptr,
            [](CL6Item &item, int, const void *data, int) {
                item.convertSeparator(l6ItemRecordsInt(data));
                return true;
            },
            "separator");
    }

    static const Row rows[];
    /// Where the groups of rows begin, for the listing of the objects named.
    static constexpr std::size_t pictureAt = 2, criteriaAt = 7, textLooksAt = 8, fieldDefAt = 12,
                                 profileAt = 13, boxLooksAt = 14, boxLooksEnd = 20;
};

// Defined in the class's scope, which may name the item's members.
const CL6ItemFields::Row CL6ItemFields::rows[] = {
    oldFlags(),
    flags(),
    remappedSlot<slotPictureSource>("picture"),
    slot<slotPictureFormat>("picture-format"),
    slot<slotPictureFill>("picture-fill"),
    slot<slotPictureFrame>("picture-frame"),
    slot<slotPictureShadow>("picture-shadow"),
    criteria(),
    remappedSlot<slotTextFont>("font"),
    remappedSlot<slotTextFormat>("text-format"),
    slot<slotTextShadow>("text-shadow"),
    text(),
    fieldDef(),
    profile(),
    slot<slotBorderLeft>("left-border"),
    slot<slotBorderTop>("top-border"),
    slot<slotBorderRight>("right-border"),
    slot<slotBorderBottom>("bottom-border"),
    slot<slotFill>("fill"),
    slot<slotBoxShadow>("shadow"),
    oldSeparator(),
};

QString CL6Item::FieldName(CDataUnknown *fieldDef)
{
    if (!fieldDef)
        return {};
    XVariant name;
    fieldDef->GetDisplayName(name);
    return name.GetText();
}

void CL6Item::setRecordById(int slot, std::int32_t id)
{
    CDataUnknown *current = records()[static_cast<std::size_t>(slot)].Get();
    // Most records name the record the item holds already (the project's defaults).
    if (current && current->GetId() == id && !(current->GetState() & dsDeleted))
        return;
    CDataHolder *factory = GetFactory();
    CDataCacher *cache = factory ? factory->GetCache() : nullptr;
    putRecord(slot, cache ? cache->Find(itemSlots[slot].classId, id) : nullptr);
}

void CL6Item::setReference(XPtr<XObj> &field, int classId, std::int32_t id)
{
    field.Release();
    XChProject *project = model_services::ChartProjectOf(static_cast<CDataUnknown *>(this));
    if (!project)
        return;
    if (classId == ciCriteria) {
        XPtr<XChCriteria> criteria;
        if (project->GetCriteria(id, &criteria) && criteria)
            field = XPtr<XObj>(static_cast<XObj *>(criteria.Get()));
    } else {
        XPtr<XChProfile> profile;
        if (project->GetProfile(id, &profile) && profile)
            field = XPtr<XObj>(static_cast<XObj *>(profile.Get()));
    }
}

void CL6Item::convertSeparator(std::int32_t lineId)
{
    CDataHolder *factory = GetFactory();
    CDataCacher *cache = factory ? factory->GetCache() : nullptr;
    CDataUnknown *line = cache ? cache->Find(fciLineFmt, lineId) : nullptr;
    if (!line)
        return;
    XPropAuto<CLineStyleProp> style(CLineStyle::AllMembers);
    XVariant value;
    value.SetObject(&style);
    if (!line->GetValue(value) || style.m_pattern == 5)
        return;
    const std::uint32_t noColour = 0xFF000000u;
    SetConvertedBorder(3, noColour);
    CL6Cell *cell = Cell();
    if (!cell)
        return;
    const auto &items = cell->Items();
    const std::size_t next = static_cast<std::size_t>(GetId()) + 1;
    if (GetId() >= 0 && next < items.size()) {
        if (auto *following = CL6Item::Of(items[next].Get()))
            following->SetConvertedBorder(1, noColour);
    }
}

namespace {

// The row of each tag the item's table describes (the first with it, as the table's own
// search finds it), for the reader that meets every record of every item: fifteen records an
// item, where the search and its hint cost more than the record's own reading.
struct L6ItemRecordsRowIndex
{
    static constexpr int lastTag = tagCriteria; ///< the largest tag of the table
    signed char rowOf[lastTag + 1];
    L6ItemRecordsRowIndex()
    {
        std::fill(std::begin(rowOf), std::end(rowOf), static_cast<signed char>(-1));
        const std::span<const CL6ItemFields::Row> rows(CL6ItemFields::rows);
        for (std::size_t i = rows.size(); i-- > 0;) {
            if (rows[i].tag >= 0 && rows[i].tag <= lastTag)
                rowOf[rows[i].tag] = static_cast<signed char>(i);
        }
    }
    const CL6ItemFields::Row *Find(int tag) const
    {
        if (tag < 0 || tag > lastTag)
            return fieldtable::FindFieldRow<CL6Item>(CL6ItemFields::rows, tag);
        if (rowOf[tag] < 0)
            return nullptr;
        return &CL6ItemFields::rows[static_cast<std::size_t>(rowOf[tag])];
    }
};

// Made after the table above (the same file), so the table is there when it is indexed.
const L6ItemRecordsRowIndex g_l6ItemRecordsRows;

} // namespace

int CL6Item::ExchAttr(int tag, const void *data, int count)
{
    if (!data)
        return 0;
    // A format record (most of an item's records) is read here as its row reads it
    // (setRecordById), without the row's call: nearly all of them name the record the item
    // holds already.
    if (const int slot = SlotOfTag(tag); slot >= 0) {
        const std::int32_t id = l6ItemRecordsInt(data);
        if (!m_defaultsPending) {
            CDataUnknown *current = m_records.Slots()[static_cast<std::size_t>(slot)].Get();
            if (current && current->GetId() == id && !(current->GetState() & dsDeleted))
                return CL6ItemFields::changeMask;
        }
        setRecordById(slot, id);
        return CL6ItemFields::changeMask;
    }
    // As fieldtable::ReadFieldRecord reads a record, with the row found by its tag at once.
    if (const CL6ItemFields::Row *row = g_l6ItemRecordsRows.Find(tag)) {
        if (row->present && !row->present(*this))
            return 0;
        return row->read(*this, tag, data, count) ? row->changeMask : 0;
    }
    return CDataHolded::ExchAttr(tag, data, count);
}

ERecordFault CL6Item::CheckField(int tag, const void *data, int count)
{
    if (fieldtable::FindFieldRow<CL6Item>(CL6ItemFields::rows, tag))
        return fieldtable::CheckFieldRecord<CL6Item>(CL6ItemFields::rows, tag, data, count);
    return CDataHolded::CheckField(tag, data, count);
}

void CL6Item::WriteHeader(XAction &action)
{
    using F = CL6ItemFields;
    const std::span<const F::Row> rows(F::rows);
    const int version = fieldtable::WrittenVersion(action);
    const auto list = [&](std::size_t from, std::size_t end) {
        fieldtable::ListFieldReferences<CL6Item>(rows.subspan(from, end - from), *this, action,
                                                 version);
    };
    list(F::fieldDefAt, F::fieldDefAt + 1);
    list(F::pictureAt, F::criteriaAt);
    list(F::textLooksAt, F::textLooksAt + 3);
    list(F::profileAt, F::profileAt + 1);
    list(F::boxLooksAt, F::boxLooksEnd);
    fieldtable::ListFieldReferences<CL6Item>(rows.subspan(F::criteriaAt, 1), *this, action);
}

void CL6Item::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CL6Item>(CL6ItemFields::rows, *this, action,
                                           fieldtable::WrittenVersion(action));
}

void CL6Item::RemapRefs(XRecache &mapper)
{
    fieldtable::RemapFieldReferences<CL6Item>(CL6ItemFields::rows, *this, mapper);
}

} // namespace kvx
