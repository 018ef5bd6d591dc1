#include "Corvalin/Drawings/AuxFmt.h"

#include "Corvalin/Drawings/AuxLine.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XChBackBone.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"

#include <algorithm>
#include <cstring>

namespace kvx {

namespace aux_fmt {

const TClassCreator<CAuxFmt> g_auxFmtCreator(ciAuxFmt, "CAuxFmt");

/// Reported on the hierarchy when an end changed.
constexpr int auxFmtChangedMask = 0x10000;
constexpr std::int32_t auxEndMembers = 0x1F00;
constexpr std::uint8_t auxOldEdge = 5;

} // namespace aux_fmt

using namespace aux_fmt;

CAuxFmt::CAuxFmt(CDataUnknown *holder, int id)
    : CDataHolded(holder, id)
{}

CAuxFmt::~CAuxFmt() = default;

CDataFactory *CAuxFmt::recorder()
{
    return model_services::FactoryOf(this);
}

int CAuxFmt::GetClassId()
{
    return ciAuxFmt;
}

void CAuxFmt::GetDisplayName(XVariant &out)
{
    out.SetText(QStringLiteral("-- AuxLineFmt --"));
}

int CAuxFmt::Edge(int end) const
{
    return end == 0 ? (m_edge1 & 0x0F) | ((m_edgeHigh & 0x0F) << 4)
                    : (m_edge2 & 0x0F) | (m_edgeHigh & 0xF0);
}

void CAuxFmt::report()
{
    if (CDataFactory *factory = recorder(); factory && GetHolder())
        factory->RecordObjectChange(GetHolder(), auxFmtChangedMask);
}

// ---- records -------------------------------------------------------------------------------

int CAuxFmt::applyByte(int tag, std::uint8_t &field, std::uint8_t value)
{
    if (value == field)
        return 0;
    if (CDataFactory *factory = recorder())
        factory->RecordChange(this, tag, &field, &value, 0, 0);
    field = value;
    report();
    return 0;
}

int CAuxFmt::applyBox(int tag, XPtr<CDataUnknown> &field, std::int32_t id)
{
    XPtr<CDataUnknown> box;
    XPtr<XObj> found;
    if (CDataUnknown *hierarchy = GetHolder(); hierarchy && id != -1 &&
                                               hierarchy->FindChild(ciRecord, id, &found) &&
                                               dynamic_cast<XChAuxBox *>(found.Get()))
        box = XPtr<CDataUnknown>(found->AsDataUnknown());
    if (box.Get() == field.Get())
        return 0;
    if (CDataFactory *factory = recorder())
        factory->RecordChangeShort(this, tag, field.Get(), box.Get());
    field = box;
    report();
    return 0;
}

// The records of an auxiliary line's ends, in the order they are written: each end's edge and
// box (the box's auxiliary id, -1 for a free end), then from the version after the one that
// brought routes the route kind and the high bits of both edges. Older programs knew four
// edges: the fifth is written as the one they drew it at. Every codec records and reports its
// own change; no row reports a mask.
struct CAuxFmtFields
{
    template <std::uint8_t CAuxFmt::*Edge, std::uint8_t OldEdge>
    static void writeEdge(const CAuxFmt &ends, int tag, XAction &action)
    {
        const bool sixEdges = fieldtable::WrittenVersion(action) >= CAuxFmt::versionSixEdges;
        const std::uint8_t edge = !sixEdges && ends.*Edge == auxOldEdge ? OldEdge : ends.*Edge;
        action.OnField(tag, &edge, 0);
    }
    template <std::uint8_t CAuxFmt::*Field>
    static void writeByte(const CAuxFmt &ends, int tag, XAction &action)
    {
        action.OnField(tag, &(ends.*Field), 0);
    }
    template <std::uint8_t CAuxFmt::*Field>
    static bool readByte(CAuxFmt &ends, int tag, const void *data, int)
    {
        if (data)
            ends.applyByte(tag, ends.*Field, *static_cast<const std::uint8_t *>(data));
        return false;
    }
    template <XPtr<CDataUnknown> CAuxFmt::*Box>
    static void writeBox(const CAuxFmt &ends, int tag, XAction &action)
    {
        auto *end = dynamic_cast<XChAuxBox *>((ends.*Box).Get());
        const auto id = static_cast<std::int32_t>(end ? end->GetAuxId() : -1);
        action.OnField(tag, &id, 0);
    }
    template <XPtr<CDataUnknown> CAuxFmt::*Box>
    static bool readBox(CAuxFmt &ends, int tag, const void *data, int)
    {
        if (!data)
            return false;
        std::int32_t id = -1;
        std::memcpy(&id, data, sizeof id);
        ends.applyBox(tag, ends.*Box, id);
        return false;
    }

    static constexpr int routes = CAuxFmt::versionRoutes;
    static constexpr fieldtable::FieldRow<CAuxFmt> rows[] = {
        {CAuxFmt::tagEdge1, 0, nullptr, &writeEdge<&CAuxFmt::m_edge1, 4>,
         &readByte<&CAuxFmt::m_edge1>, fieldtable::EFieldValue::Codec, 0, "edge-1"},
        {CAuxFmt::tagBox1, 0, nullptr, &writeBox<&CAuxFmt::m_box1>, &readBox<&CAuxFmt::m_box1>,
         fieldtable::EFieldValue::ObjectId, 0, "box-1"},
        {CAuxFmt::tagEdge2, 0, nullptr, &writeEdge<&CAuxFmt::m_edge2, 2>,
         &readByte<&CAuxFmt::m_edge2>, fieldtable::EFieldValue::Codec, 0, "edge-2"},
        {CAuxFmt::tagBox2, 0, nullptr, &writeBox<&CAuxFmt::m_box2>, &readBox<&CAuxFmt::m_box2>,
         fieldtable::EFieldValue::ObjectId, 0, "box-2"},
        {CAuxFmt::tagRoute, routes, nullptr, &writeByte<&CAuxFmt::m_route>,
         &readByte<&CAuxFmt::m_route>, fieldtable::EFieldValue::Scalar, 0, "route"},
        {CAuxFmt::tagEdgeHigh, routes, nullptr, &writeByte<&CAuxFmt::m_edgeHigh>,
         &readByte<&CAuxFmt::m_edgeHigh>, fieldtable::EFieldValue::Scalar, 0, "edge-high"},
    };
};

int CAuxFmt::ExchAttr(int tag, const void *data, int count)
{
    int changed = 0;
    if (fieldtable::ExchangeFieldRecord<CAuxFmt>(CAuxFmtFields::rows, *this, tag, data, count,
                                                 changed))
        return 0;
    const int mask = CDataHolded::ExchAttr(tag, data, count);
    if (CDataFactory *factory = recorder(); factory && mask)
        factory->RecordObjectChange(this, mask);
    return 0;
}

ERecordFault CAuxFmt::CheckField(int tag, const void *data, int count)
{
    return fieldtable::CheckFieldRecord<CAuxFmt>(CAuxFmtFields::rows, tag, data, count);
}

void CAuxFmt::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CAuxFmt>(CAuxFmtFields::rows, *this, action,
                                           fieldtable::WrittenVersion(action));
    CDataHolded::WriteOwnFields(action);
}

// ---- lifecycle -----------------------------------------------------------------------------

void CAuxFmt::AddLine(CDataUnknown *line)
{
    if (line && std::find(m_lines.begin(), m_lines.end(), line) == m_lines.end())
        m_lines.push_back(line);
}

void CAuxFmt::RemoveLine(CDataUnknown *line)
{
    std::erase(m_lines, line);
}

void CAuxFmt::rejoinLines()
{
    // Undo brings the lines of a deleted format back before the format itself: they attached
    // without ends and join it now.
    auto *hierarchy = dynamic_cast<XChHierarchy *>(
        static_cast<XObj *>(GetHolder() ? static_cast<XDataUnknown *>(GetHolder()) : nullptr));
    XPtr<XIterator> charts;
    if (hierarchy)
        hierarchy->GetCharts(&charts);
    XPtr<XObj> chart;
    while (charts && charts->Next(chart)) {
        CDataUnknown *holder = chart ? chart->AsDataUnknown() : nullptr;
        XPtr<XObj> found;
        if (!holder || !holder->FindChild(ciAuxLine, GetId(), &found) || !found)
            continue;
        if (auto *line = ExactCast<CAuxLine>(found->AsDataUnknown()); line && !line->EndsFormat())
            line->JoinEnds(this);
    }
}

bool CAuxFmt::Attach()
{
    if (!model_services::IsReplayingHistory(this))
        m_edge1 = m_edge2 = m_route = m_edgeHigh = 0;
    if (!CDataHolded::Attach())
        return false;
    if (model_services::IsReplayingHistory(this))
        rejoinLines();
    return true;
}

void CAuxFmt::Detach()
{
    if (!model_services::IsReplayingHistory(this)) {
        // The lines drawing these ends go first, each an undo item of its own.
        if (CDataFactory *factory = recorder()) {
            while (!m_lines.empty()) {
                const std::size_t before = m_lines.size();
                factory->DeleteObject(m_lines.back());
                if (m_lines.size() == before)
                    m_lines.pop_back(); // a line that did not leave is let go
            }
        }
        m_lines.clear();
        // Both ends let go of their boxes as undo items.
        const std::int32_t free = -1;
        SetFieldValue(tagBox1, &free, 0);
        SetFieldValue(tagBox2, &free, 0);
    }
    CDataHolded::Detach();
}

// ---- the auxiliary-line style --------------------------------------------------------------

bool CAuxFmt::GetProp(XProperty *property, bool /*mode*/)
{
    auto *style = ExactCast<CAuxLineStyle>(property);
    if (!style || property->GetPropId() != xpAuxLineStyle) {
        if (property) {
            property->SetMembers(0);
            property->SetApplicableMembers(0);
        }
        return false;
    }
    std::int32_t requested = property->GetMembers();
    if (requested == 0)
        requested = CAuxLineStyle::AllMembers;
    requested &= auxEndMembers;
    // A free end answers the hierarchy, the end that stands for no record.
    auto endBox = [this](const XPtr<CDataUnknown> &box) {
        CDataUnknown *end = box ? box.Get() : GetHolder();
        return XPtr<XObj>(end ? static_cast<XDataUnknown *>(end) : nullptr);
    };
    if (requested & CAuxLineStyle::mFirstEnd)
        style->m_firstEnd = static_cast<std::uint8_t>(Edge(0));
    if (requested & CAuxLineStyle::mFirstPosition)
        style->m_firstPosition = endBox(m_box1);
    if (requested & CAuxLineStyle::mSecondEnd)
        style->m_secondEnd = static_cast<std::uint8_t>(Edge(1));
    if (requested & CAuxLineStyle::mSecondPosition)
        style->m_secondPosition = endBox(m_box2);
    if (requested & CAuxLineStyle::mLineMode)
        style->m_lineMode = m_route & 0x3;
    property->SetMembers(requested);
    property->SetApplicableMembers((property->GetApplicableMembers() & CAuxLineStyle::AllMembers) |
                                   0x0F00);
    return true;
}

void CAuxFmt::SetProp(XProperty *property)
{
    auto *style = ExactCast<CAuxLineStyle>(property);
    if (!style || property->GetPropId() != xpAuxLineStyle)
        return;
    const std::int32_t members = property->GetMembers();
    auto putByte = [this](int tag, int value) {
        const auto byte = static_cast<std::uint8_t>(value);
        SetFieldValue(tag, &byte, 0);
    };
    auto putBox = [this](int tag, const XPtr<XObj> &box) {
        auto *end = dynamic_cast<XChAuxBox *>(box.Get());
        const std::int32_t id = end ? end->GetAuxId() : -1;
        SetFieldValue(tag, &id, 0);
    };
    if (members & CAuxLineStyle::mFirstEnd) {
        putByte(tagEdge1, style->m_firstEnd & 0x0F);
        putByte(tagEdgeHigh, (m_edgeHigh & 0xF0) | ((style->m_firstEnd >> 4) & 0x07));
    }
    if (members & CAuxLineStyle::mFirstPosition)
        putBox(tagBox1, style->m_firstPosition);
    if (members & CAuxLineStyle::mSecondEnd) {
        putByte(tagEdge2, style->m_secondEnd & 0x0F);
        putByte(tagEdgeHigh, (m_edgeHigh & 0x0F) | (((style->m_secondEnd >> 4) & 0x07) << 4));
    }
    if (members & CAuxLineStyle::mSecondPosition)
        putBox(tagBox2, style->m_secondPosition);
    if (members & CAuxLineStyle::mLineMode)
        putByte(tagRoute, (m_route & 0xFC) | (style->m_lineMode & 0x03));
}

} // namespace kvx
