#include "Corvalin/ChartLegacy/BoxGroup.h"

#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartLegacy/BoxFieldValues.h"
#include "Corvalin/ChartLegacy/BoxIndex.h"
#include "Corvalin/ChartLegacy/BoxPositionMap.h"
#include "Corvalin/ChartLegacy/BoxRecordReader.h"
#include "Corvalin/ChartLegacy/BoxTreeBuilder.h"
#include "Corvalin/ChartLegacy/ChartSettingsGroup.h"
#include "Corvalin/ChartLegacy/LegacyRecordFields.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XChPosition.h"

namespace ZTX {

namespace {

std::unique_ptr<IGroupHandler> makeBoxGroup()
{
    return std::make_unique<CBoxGroup>();
}

const CGroupHandlerRegistration boxGroupRegistration(CBoxGroup::group, &makeBoxGroup);

constexpr std::uint16_t boxGroupHeader = 0x41;
constexpr std::uint16_t boxGroupBranch = 0x42;
constexpr std::uint16_t boxGroupEnd = 0x6006;

} // namespace

CBoxGroup::CBoxGroup()
    : m_index(std::make_unique<CBoxIndex>())
    , m_positions(std::make_unique<CBoxPositionMap>())
    , m_records(std::make_unique<CBoxRecordReader>())
    , m_fieldValues(std::make_unique<CBoxFieldValues>())
{}

CBoxGroup::~CBoxGroup() = default;

CBoxGroup *CBoxGroup::Of(CReader &reader)
{
    return dynamic_cast<CBoxGroup *>(reader.GroupHandler(group));
}

void CBoxGroup::OnRecord(CReader &reader, std::uint16_t tag, std::uint16_t length,
                         const char *data)
{
    OnBoxGroup(reader, tag, length, data);
}

void CBoxGroup::OnBoxGroup(CReader &reader, std::uint16_t tag, std::uint16_t length,
                           const char *data)
{
    const CLegacyRecordFields fields(data, length);
    switch (reader.Pass()) {
    case 0:
        m_index->OnIndexRecord(tag, fields, reader.GroupTop());
        return;
    case 1:
        // The field values of the boxes are read beside the rest of their records.
        m_fieldValues->OnRecord(reader, *m_positions, tag, length, data);
        break;
    default:
        return;
    }
    switch (tag) {
    case group:
        m_current = nullptr;
        m_records->Reset();
        m_records->OpenStep(reader.Project());
        startTree(reader);
        return;
    case boxGroupHeader:
        m_current = m_index->Find(fields.U16(8));
        m_records->Reset();
        return;
    case boxGroupBranch:
        return;
    case boxGroupEnd:
        m_records->Reset();
        m_records->CloseStep();
        return;
    default:
        m_records->ReadBoxRecord(reader, *m_positions, m_current, tag, fields);
        return;
    }
}

void CBoxGroup::startTree(CReader &reader)
{
    // A second box group in one body would link its boxes anew: the first one's tree stands.
    kvx::CSubChart *subChart = reader.SubChart();
    kvx::XPtr<kvx::XChPosition> top;
    if (!subChart || !subChart->GetTopPosition(&top) || !top)
        return;
    // The settings group names the root box; a box numbered 0 is the root all the same.
    if (const CChartSettingsGroup *settings = CChartSettingsGroup::Of(reader);
        settings && settings->RootBox() >= 0)
        m_root = std::uint16_t(settings->RootBox());
    if (m_index->Holds(0))
        m_root = 0;
    if (!m_positions->Enter(m_root, top.Get()))
        return;
    // One step for the whole tree: the model's upkeep runs once, when the tree stands.
    kvx::CDoingScope step(reader.Project());
    CBoxTreeBuilder(reader, *m_index, *m_positions, reader.DistanceScale())
        .BuildBoxTree(top.Get(), m_root);
}

} // namespace ZTX
