#include "Corvalin/ChartLegacy/AuxLineGroup.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartLegacy/BoxGroup.h"
#include "Corvalin/ChartLegacy/BoxPositionMap.h"
#include "Corvalin/ChartLegacy/LegacyLineRecords.h"
#include "Corvalin/ChartLegacy/LegacyRecordFields.h"
#include "Corvalin/ChartLegacy/LegacyValues.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"

namespace ZTX {

namespace {

std::unique_ptr<IGroupHandler> makeAuxLineGroup()
{
    return std::make_unique<CAuxLineGroup>();
}

const CGroupHandlerRegistration auxLineGroupRegistration(CAuxLineGroup::group,
                                                         &makeAuxLineGroup);

constexpr std::uint16_t auxLineRecord = 0x55;
constexpr std::uint16_t auxLineStyleRecord = 0x56;
constexpr std::uint16_t auxLineShadowRecord = 0x93;
constexpr std::uint16_t auxLineArrowRecord = 0x94;
constexpr std::uint16_t auxLineGroupEnd = 0x6012;
/// The line record's fields: the two ends (box number, edge) and three displacements.
constexpr int auxLineRecordSize = 26;
/// A line read from a file keeps its route as the file gives it.
constexpr std::int32_t auxLineReadMode = kvx::nmAux::pathCustom;

/// What an end of a line names for the box placed at `position`: the box's record (the ends
/// are the hierarchy's, shared by the charts that draw the line); null for a position that
/// shows no record (a group, the sub-chart's top), which no line can join.
kvx::XObj *auxLineEndOf(kvx::XChPosition *position)
{
    auto *box = kvx::CPosition::Of(position);
    kvx::CRecord *record = box ? box->Record() : nullptr;
    return record ? static_cast<kvx::XChRecord *>(record) : nullptr;
}

} // namespace

CAuxLineGroup::CAuxLineGroup() = default;
CAuxLineGroup::~CAuxLineGroup() = default;

std::uint8_t CAuxLineGroup::EdgeFromLegacy(std::uint16_t code)
{
    return code >= 1 && code <= 5 ? std::uint8_t(code) : 0;
}

void CAuxLineGroup::OnRecord(CReader &reader, std::uint16_t tag, std::uint16_t length,
                             const char *data)
{
    OnAuxLineGroup(reader, tag, length, data);
}

void CAuxLineGroup::OnAuxLineGroup(CReader &reader, std::uint16_t tag, std::uint16_t length,
                                   const char *data)
{
    if (reader.Pass() != 1)
        return;
    const CLegacyRecordFields fields(data, length);
    switch (tag) {
    case auxLineRecord:
        readLine(reader, fields);
        return;
    case auxLineStyleRecord:
        readLineStyle(reader, fields);
        return;
    case auxLineShadowRecord:
        readShadow(reader, fields);
        return;
    case auxLineArrowRecord:
        readArrows(reader, fields);
        return;
    case auxLineGroupEnd:
        m_line.Release();
        return;
    default:
        return;
    }
}

void CAuxLineGroup::readLine(CReader &reader, const CLegacyRecordFields &fields)
{
    m_line.Release();
    kvx::CSubChart *subChart = reader.SubChart();
    if (!subChart)
        return;
    kvx::CChart *typed = subChart->OwnerChart();
    fields.RequireDeclared(auxLineRecordSize);
    const CBoxGroup *boxes = CBoxGroup::Of(reader);
    if (!boxes)
        return;
    kvx::XObj *first = auxLineEndOf(boxes->Positions().Find(fields.U16(2)));
    kvx::XObj *second = auxLineEndOf(boxes->Positions().Find(fields.U16(8)));
    if (!first || !second || !typed)
        return;
    kvx::XPtr<kvx::XObj> line;
    if (!typed->NewAuxLine(&line) || !line)
        return;
    m_line = line;
    kvx::XPropAuto<kvx::CAuxLineStyleProp> style(kvx::CAuxLineStyle::AllMembers);
    if (auto *object = m_line->AsDataUnknown())
        object->GetProp(&style, false);
    style.m_firstPosition = kvx::XPtr<kvx::XObj>(first);
    style.m_firstEnd = EdgeFromLegacy(fields.U16(6));
    style.m_secondPosition = kvx::XPtr<kvx::XObj>(second);
    style.m_secondEnd = EdgeFromLegacy(fields.U16(12));
    const double displacements[] = {LegacyDistance(reader, fields.S32(14)),
                                    LegacyDistance(reader, fields.S32(18)),
                                    LegacyDistance(reader, fields.S32(22))};
    style.m_displacement.SetNumbers(3, displacements);
    style.m_lineFlag = 1;
    style.m_lineMode = auxLineReadMode;
    style.m_members |= kvx::CAuxLineStyle::mFirstPosition | kvx::CAuxLineStyle::mFirstEnd |
                       kvx::CAuxLineStyle::mSecondPosition | kvx::CAuxLineStyle::mSecondEnd |
                       kvx::CAuxLineStyle::mDisplacement | kvx::CAuxLineStyle::mLineFlag |
                       kvx::CAuxLineStyle::mLineMode;
    apply(reader, &style);
}

void CAuxLineGroup::readLineStyle(CReader &reader, const CLegacyRecordFields &fields)
{
    if (!m_line)
        return;
    // An auxiliary line is always drawn: a pen code of no line gives the solid pen.
    kvx::XPropAuto<kvx::CLineStyleProp> style(0);
    CLegacyLineRecords::ReadLine(reader, fields, style, legacyPenSolid);
    apply(reader, &style);
}

void CAuxLineGroup::readShadow(CReader &reader, const CLegacyRecordFields &fields)
{
    if (!m_line)
        return;
    kvx::XPropAuto<kvx::CLineShadowProp> shadow(0);
    CLegacyLineRecords::ReadShadow(reader, fields, shadow);
    apply(reader, &shadow);
}

void CAuxLineGroup::readArrows(CReader &reader, const CLegacyRecordFields &fields)
{
    if (!m_line)
        return;
    kvx::XPropAuto<kvx::CLineStyleProp> style(0);
    if (CLegacyLineRecords::ReadArrow(reader, fields, style))
        apply(reader, &style);
}

void CAuxLineGroup::apply(CReader &reader, kvx::XProperty *property)
{
    reader.Project()->ExecuteCommand(kvx::XCommand::ForValue(m_line.Get(), property));
}

} // namespace ZTX
