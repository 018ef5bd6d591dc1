#pragma once

// A generated organisation for the down-level box-tree tests, its box tree written as the
// down-level writer writes it (with tables that number nothing), and the links a file holds.

#include "ChartFileFixture.h"
#include "ChartRecordSink.h"
#include "Corvalin/ChartDownLevel/DownLevelBoxRecords.h"
#include "Corvalin/ChartDownLevel/DownLevelBoxTables.h"
#include "Corvalin/ChartDownLevel/DownLevelBoxTree.h"
#include "Corvalin/ChartFile/RecordStream.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "DownLevelOrganisationFixture.h"
#include "OrgGenerator.h"
#include "PositionTreeText.h"

#include <QtCore/QByteArray>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace kvx::test::DownLevelBoxTreeFixture {

using namespace chart_file;
using DownLevelOrganisationFixture::mainSubChartOf;
using PositionTreeText::treeBelow;

/// Tables that hold nothing: no layout or background is numbered, and the field values are an
/// empty group. Counts the boxes the pre-pass hands over.
class CEmptyTables final : public ZTX::IDownLevelBoxTables
{
public:
    explicit CEmptyTables(ZTX::CRecordStream &stream)
        : m_stream(stream)
    {}
    void CollectBox(XChPosition *) override { ++collected; }
    int LayoutNumberOf(XChPosition *) override { return -1; }
    int BackgroundNumberOf(XChPosition *) override { return -1; }
    bool WriteFieldValues(XChPosition *) override
    {
        return m_stream.WriteMarker(0x4008) && m_stream.WriteMarker(0x6008);
    }
    int collected = 0;

private:
    ZTX::CRecordStream &m_stream;
};

/// The link records 0x0050 of a whole chart file.
inline long countLinks(const QByteArray &file)
{
    long links = 0;
    for (const Record &record : ChartFile(file).records)
        links += record.tag == 0x0050 ? 1 : 0;
    return links;
}

class DownLevelBoxTree : public DownLevelOrganisationFixture::DownLevelOrganisation
{
protected:
    /// The box tree of `subChart` as the writer writes it (without the group markers).
    QByteArray written(CSubChart &subChart, bool *succeeded = nullptr, int *collected = nullptr)
    {
        XPtr<KeepingFilter> sink = NewFilter();
        ZTX::CRecordStream records(sink.Get());
        CEmptyTables tables(records);
        ZTX::CDownLevelBoxRecords boxRecords(records, tables);
        ZTX::CDownLevelBoxTree tree(records, subChart, boxRecords, tables);
        tree.CollectForDownLevel();
        countedBoxes = tree.BoxCount();
        const bool ok = tree.WriteBoxTree();
        if (succeeded)
            *succeeded = ok;
        if (collected)
            *collected = tables.collected;
        return sink->bytes;
    }

    long countedBoxes = 0;
};

} // namespace kvx::test::DownLevelBoxTreeFixture
