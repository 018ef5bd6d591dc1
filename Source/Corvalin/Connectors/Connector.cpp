#include "Corvalin/Connectors/Connector.h"

#include "Corvalin/Drawings/DrawingFormats.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XAction.h"

#include <cstring>

namespace kvx {

namespace connector_rules {

const TClassCreator<COnnector> g_connectorCreator(ciConnector, "COnnector");

/// Reported on a box whose reporting line changed.
constexpr int connectorLineMask = 0x800;
/// Reported on the box when the extra value changed.
constexpr int connectorExtraMask = 0x2000;
/// The box flag that lets the extra value be read back.
constexpr std::uint32_t connectorExtraBoxFlag = COnnector::freeFormBoxFlag;
/// Box tags the line shadow and arrow formats of older files move to.
constexpr int boxLineShadowTag = 202;
constexpr int boxStartArrowTag = 234;
constexpr int boxEndArrowTag = 250;

bool takesLineFromOwnBox(int id)
{
    return id == 0 || id == 6;
}

template <class T> T connectorValue(const void *data)
{
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

} // namespace connector_rules

using namespace connector_rules;

COnnector::COnnector(CDataUnknown *holder, int id)
    : CDataHolded(holder, id)
{}

COnnector::~COnnector() = default;

CDataFactory *COnnector::recorder()
{
    return model_services::FactoryOf(this);
}

CPosition *COnnector::OwnBox() const
{
    CDataUnknown *holder = GetHolder();
    return holder ? holder->AsBox() : nullptr;
}

CPosition *COnnector::LineBox() const
{
    return LineBoxOf(OwnBox(), const_cast<COnnector *>(this)->GetId());
}

CPosition *COnnector::LineBoxOf(CPosition *own, int id)
{
    if (!own || takesLineFromOwnBox(id))
        return own;
    CDataUnknown *holder = own->GetHolder();
    return holder ? holder->AsBox() : nullptr;
}

int COnnector::GetClassId()
{
    return ciConnector;
}

void COnnector::GetDisplayName(XVariant &out)
{
    out.SetText(QStringLiteral("--Connector--"));
}

void COnnector::GetPosition(XPtr<XChPosition> *out)
{
    if (out)
        *out = XPtr<XChPosition>(OwnBox());
}

// ---- direct setters: no undo item, no report ----------------------------------------------

void COnnector::SetHidden(bool hidden)
{
    if (!(m_flags & flagHideable))
        return;
    m_flags = hidden ? (m_flags | flagHidden) : (m_flags & ~flagHidden);
}

int COnnector::setArrow(std::uint32_t bit, bool shown)
{
    const std::uint32_t previous = m_flags;
    m_flags = shown ? (m_flags | bit) : (m_flags & ~bit);
    return static_cast<int>(previous);
}

int COnnector::SetArrow1(bool shown)
{
    return setArrow(flagArrow1, shown);
}

int COnnector::SetArrow2(bool shown)
{
    return setArrow(flagArrow2, shown);
}

// ---- records -------------------------------------------------------------------------------

void COnnector::reportLineChange()
{
    CDataFactory *factory = recorder();
    CPosition *own = OwnBox();
    if (!factory || !own)
        return;
    if (takesLineFromOwnBox(GetId()))
        factory->RecordObjectChange(own, connectorLineMask);
    else if (own->GetKind() != CPosition::pkSubChartTop && own->GetHolder())
        factory->RecordObjectChange(own->GetHolder(), connectorLineMask);
}

int COnnector::applyFlags(std::uint32_t value)
{
    std::uint32_t kind = value & flagLineKind;
    if (kind == 0)
        kind = 2;
    if ((m_flags & flagLineKind) == kind || !TakesLineKind(OwnBox()))
        return 0;
    const std::uint32_t updated = (m_flags & ~flagLineKind) | kind;
    if (CDataFactory *factory = recorder())
        factory->RecordChange(this, tagFlags, &m_flags, &value, 0, 0);
    m_flags = updated;
    reportLineChange();
    return 0;
}

int COnnector::applyLineValue(std::int32_t value)
{
    if (value == m_lineValue)
        return 0;
    if (CDataFactory *factory = recorder())
        factory->RecordChange(this, tagLineValue, &m_lineValue, &value, 0, 0);
    m_lineValue = value;
    reportLineChange();
    return 0;
}

int COnnector::applyExtra(std::uint32_t value)
{
    CPosition *own = OwnBox();
    if (!own || !(own->GetFlags(false) & connectorExtraBoxFlag))
        return 0;
    const std::uint32_t extra = value & flagExtra;
    if ((m_flags & flagExtra) == extra)
        return 0;
    if (CDataFactory *factory = recorder())
        factory->RecordChange(this, tagExtra, &m_flags, &value, 0, 0);
    m_flags = (m_flags & ~flagExtra) | extra;
    if (CDataFactory *factory = recorder())
        factory->RecordObjectChange(own, connectorExtraMask);
    return 0;
}

bool COnnector::SetRouting(std::uint32_t value)
{
    CPosition *own = OwnBox();
    if (!own || !(own->GetFlags(false) & connectorExtraBoxFlag))
        return false;
    applyExtra(value);
    return true;
}

std::uint32_t COnnector::RoutingOf(CPosition &own)
{
    if (!(own.GetFlags(false) & connectorExtraBoxFlag))
        return 0;
    auto *line = ExactCast<COnnector>(own.ConnectorPart(1));
    return line ? line->Routing() : 0;
}

void COnnector::takeOverOldRecord(int tag, const void *data, int count)
{
    CPosition *own = OwnBox();
    const int id = GetId();
    if (!own || !data)
        return;
    switch (tag) {
    case tagOldLineShadow:
        if (id == 0)
            own->SetFieldValue(boxLineShadowTag, data, count);
        return;
    case tagOldStartArrow:
        if (id == 0)
            own->SetFieldValue(boxStartArrowTag, data, count);
        return;
    case tagOldEndArrow:
        if (id == 1)
            own->SetFieldValue(boxEndArrowTag, data, count);
        return;
    case tagOldLineFormat: {
        CDataUnknown *format =
            drawing_formats::ProjectObject(this, fciLineFmt, connectorValue<std::int32_t>(data));
        if (!format)
            return;
        XPropAuto<CLineStyleProp> line(CLineStyle::AllMembers);
        drawing_formats::FillFromFormat(format, &line);
        if (id == 0) {
            own->SetProp(&line);
            return;
        }
        const std::int32_t code = line.m_connectorCode;
        SetFieldValue(tagFlags, &code, 0);
        SetFieldValue(tagLineValue, &line.m_pattern, 0);
        return;
    }
    default:
        return;
    }
}

// The records of a connector, in the order they are written: its flag word, its line value
// and, for the connector of id 1, its extra value (kept in the flag word). The line shadow,
// arrow and line format records of older files are only read, and only while a file is read:
// the boxes took them over. A stored flag word gives back its line kind alone (with it the
// hidden flag): the arrow ends are the layout's. Every codec records its own change; no row
// reports a mask.
struct COnnectorFields
{
    template <class T> static T valueAt(const void *data)
    {
        return connector_rules::connectorValue<T>(data);
    }
    static void writeFlags(const COnnector &connector, int tag, XAction &action)
    {
        action.OnField(tag, &connector.m_flags, 0);
    }
    static bool readFlags(COnnector &connector, int, const void *data, int)
    {
        if (data)
            connector.applyFlags(valueAt<std::uint32_t>(data));
        return false;
    }
    static void writeLineValue(const COnnector &connector, int tag, XAction &action)
    {
        action.OnField(tag, &connector.m_lineValue, 0);
    }
    static bool readLineValue(COnnector &connector, int, const void *data, int)
    {
        if (data)
            connector.applyLineValue(valueAt<std::int32_t>(data));
        return false;
    }
    static void writeExtra(const COnnector &connector, int tag, XAction &action)
    {
        if (const_cast<COnnector &>(connector).GetId() == 1)
            action.OnField(tag, &connector.m_flags, 0);
    }
    static bool readExtra(COnnector &connector, int, const void *data, int)
    {
        if (data)
            connector.applyExtra(valueAt<std::uint32_t>(data));
        return false;
    }
    static bool readOldRecord(COnnector &connector, int tag, const void *data, int count)
    {
        if (CDataHolder *factory = connector.GetFactory(); factory && factory->IsReadingRecords())
            connector.takeOverOldRecord(tag, data, count);
        return false;
    }

    static constexpr fieldtable::FieldRow<COnnector> rows[] = {
        {COnnector::tagFlags, 0, nullptr, &writeFlags, &readFlags, fieldtable::EFieldValue::Scalar,
         0, "flags"},
        {COnnector::tagLineValue, 0, nullptr, &writeLineValue, &readLineValue,
         fieldtable::EFieldValue::Scalar, 0, "line-value"},
        {COnnector::tagExtra, 0, nullptr, &writeExtra, &readExtra, fieldtable::EFieldValue::Scalar,
         0, "extra"},
        {COnnector::tagOldLineShadow, 0, nullptr, nullptr, &readOldRecord,
         fieldtable::EFieldValue::ObjectId, 0, "old-line-shadow"},
        {COnnector::tagOldStartArrow, 0, nullptr, nullptr, &readOldRecord,
         fieldtable::EFieldValue::ObjectId, 0, "old-start-arrow"},
        {COnnector::tagOldEndArrow, 0, nullptr, nullptr, &readOldRecord,
         fieldtable::EFieldValue::ObjectId, 0, "old-end-arrow"},
        {COnnector::tagOldLineFormat, 0, nullptr, nullptr, &readOldRecord,
         fieldtable::EFieldValue::ObjectId, 0, "old-line-format"},
    };
};

int COnnector::ExchAttr(int tag, const void *data, int count)
{
    int changed = 0;
    if (fieldtable::ExchangeFieldRecord<COnnector>(COnnectorFields::rows, *this, tag, data, count,
                                                   changed))
        return 0;
    const int mask = CDataHolded::ExchAttr(tag, data, count);
    if (mask) {
        if (CDataFactory *factory = recorder())
            factory->RecordObjectChange(this, mask);
    }
    return 0;
}

bool COnnector::IsNewRecord(int id, int tag, const void *data, int count, bool &hidden)
{
    hidden = false;
    if (!data || count != 1)
        return false;
    // What a layout writes (SetHidden, SetArrow1, SetArrow2).
    constexpr std::uint32_t ignored = flagHidden | flagArrow1 | flagArrow2;
    switch (tag) {
    case tagFlags: {
        const auto word = connectorValue<std::uint32_t>(data);
        hidden = (word & flagHidden) != 0;
        return (word & ~ignored) == initialFlags;
    }
    case tagLineValue:
        return connectorValue<std::int32_t>(data) == initialLineValue;
    case tagExtra: // written for the connector of id 1 alone, from the flag word
        return id == 1 && (connectorValue<std::uint32_t>(data) & ~ignored) == initialFlags;
    default:
        return false;
    }
}

bool COnnector::TakesLineKind(CPosition *own)
{
    return !own || own->GetKind() != CPosition::pkSubChartTop || !own->ChartObject() ||
           own->ChartObject()->GetId() == -1;
}

ERecordFault COnnector::CheckField(int tag, const void *data, int count)
{
    return fieldtable::CheckFieldRecord<COnnector>(COnnectorFields::rows, tag, data, count);
}

void COnnector::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<COnnector>(COnnectorFields::rows, *this, action,
                                             fieldtable::WrittenVersion(action));
    CDataHolded::WriteOwnFields(action);
}

} // namespace kvx
