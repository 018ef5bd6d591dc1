#include "Corvalin/ChartLegacy/BoxLineStyler.h"

#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartLegacy/BoxIndex.h"
#include "Corvalin/ChartLegacy/BoxPositionMap.h"
#include "Corvalin/ChartLegacy/BoxPositionOps.h"
#include "Corvalin/ChartLegacy/LegacyLineTargets.h"
#include "Corvalin/ChartLegacy/LegacyRecordFields.h"
#include "Corvalin/ChartLegacy/LegacyTargets.h"
#include "Corvalin/ChartLegacy/LegacyValues.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/StyleKinds.h"

namespace ZTX {

namespace {

/// The fields the records read: the line's colour ends at 11, the arrow's third length at 12.
constexpr int boxLineSize = 11;
constexpr int boxArrowSize = 12;
/// The line kinds of a connector: no line, a drawn line.
constexpr std::int32_t boxLineKindNone = 1;
constexpr std::int32_t boxLineKindDrawn = 2;
/// The members of a box's line look (its direction is the box's own).
constexpr std::int32_t boxLineLookMembers =
    kvx::CLineStyle::mPattern | kvx::CLineStyle::mColor | kvx::CLineStyle::mWidth;

/// The header field that tells an assistants branch, and the one that counts the boxes of a
/// row; the branch record's codes for the two kinds of branch.
constexpr int boxLineAssistantsAt = 12;
constexpr int boxLineRowSizeAt = 10;
constexpr int boxLineBranchCodeAt = 12;
constexpr int boxLineAssistantCodeAt = 14;

} // namespace

CBoxLineStyler::CBoxLineStyler() = default;
CBoxLineStyler::~CBoxLineStyler() = default;

void CBoxLineStyler::Start(const CBoxPositionMap &positions, const CLegacyBoxEntry *entry)
{
    End();
    if (!entry)
        return;
    const CLegacyRecordFields header(entry->header, entry->headerLength);
    kvx::XChPosition *branch = positions.Find(header.U16(8));
    if (!branch)
        return;
    const bool assistants = header.U16(boxLineAssistantsAt) != 0;
    m_owner = kvx::XPtr<kvx::XChPosition>(CBoxPositionOps::StylingTarget(branch, assistants));
    if (entry->branch) {
        const CLegacyRecordFields record(entry->branch, entry->branchLength);
        m_code = record.U16(assistants ? boxLineAssistantCodeAt : boxLineBranchCodeAt);
    }
}

void CBoxLineStyler::End()
{
    m_owner.Release();
    m_code = 0;
}

void CBoxLineStyler::ReadLine(CReader &reader, const CLegacyBoxEntry *entry,
                              const CLegacyRecordFields &fields)
{
    fields.RequireDeclared(boxLineSize);
    if (!m_owner || !entry)
        return;
    kvx::XChPosition *owner = m_owner.Get();
    const std::uint16_t link = fields.U16(6);
    std::int32_t pen = PenStyleFromLegacy(fields.U16(2));
    const bool drawn = pen != legacyPenNone;
    if (!drawn)
        pen = legacyPenSolid;

    if (link == 0) {
        // The owner's own line takes the colour and width; a box whose line has no look of its
        // own yet takes the record's pen with them.
        kvx::XPropAuto<kvx::CLineStyleProp> look(kvx::CLineStyle::mColor | kvx::CLineStyle::mWidth);
        look.m_color = LegacyColour(fields.Data(), 8);
        look.m_width = LegacyDistance(reader, fields.U16(4));
        look.m_pattern = pen;
        CBoxPositionOps::CompleteLook(owner, look, boxLineLookMembers);
        LegacyApply(reader, owner->AsDataUnknown(), &look);
    }

    kvx::XPropAuto<kvx::CLineStyleProp> line(kvx::CLineStyle::mPattern |
                                             kvx::CLineStyle::mConnectorCode);
    line.m_pattern = pen;
    line.m_connectorCode = drawn ? boxLineKindDrawn : boxLineKindNone;

    const CLegacyRecordFields header(entry->header, entry->headerLength);
    const int rowSize = header.U16(boxLineRowSizeAt);
    const int links = CBoxPositionOps::LinkCount(owner);
    kvx::CPosition *first = nullptr;
    const int firstAnswer = CBoxPositionOps::Link(owner, 0, &first);
    for (const CLegacyLineTargets::CLine &target :
         CLegacyLineTargets::Lines(m_code, link, rowSize, links, firstAnswer)) {
        if (target.link == CLegacyLineTargets::owner) {
            style(reader, owner, target.role, &line);
            continue;
        }
        kvx::CPosition *below = nullptr;
        if (CBoxPositionOps::Link(owner, target.link, &below) != -1 && below)
            style(reader, below, target.role, &line);
    }
}

void CBoxLineStyler::ReadArrow(CReader &reader, const CLegacyRecordFields &fields)
{
    fields.RequireDeclared(boxArrowSize);
    if (!m_owner || fields.U16(8) != 0)
        return;
    kvx::XPropAuto<kvx::CLineStyleProp> line(kvx::CLineStyle::mStartArrow);
    kvx::CArrowSpec &arrow = line.m_startArrow;
    arrow.m_kind = ArrowAbsentFromLegacy(fields.U16(2)) != 0 ? kvx::CArrowSpec::akNone
                                                             : kvx::CArrowSpec::akArrow;
    arrow.m_height = LegacyDistance(reader, fields.U16(4));
    arrow.m_length = LegacyDistance(reader, fields.U16(6));
    arrow.m_offset = LegacyDistance(reader, fields.U16(10));
    LegacyApply(reader, m_owner->AsDataUnknown(), &line);
}

void CBoxLineStyler::style(CReader &reader, kvx::XChPosition *position, int role,
                           kvx::XProperty *line)
{
    kvx::XPtr<kvx::XObj> target = CBoxPositionOps::LineOf(reader, position, role);
    if (target)
        LegacyApply(reader, target->AsDataUnknown(), line);
}

} // namespace ZTX
