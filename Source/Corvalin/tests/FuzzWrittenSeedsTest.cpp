// The seeds of the engine's file-level fuzz harnesses that the writers write from generated
// organisations (fuzz/WrittenSeeds.h): each is made here, from the generator's seed and size,
// through its writer and then through its harness's round until the bytes stay the same, and
// must equal the seed kept in the harness's folder. With ZT_REMAKE_WRITTEN_SEEDS set (to
// anything) the kept seeds are written anew instead, after a change of a writer or of the
// generator.

#include "Common/FuzzSupport/SeedOrigin.h"
#include "Common/TestSupport/TestSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/ChartFile/ChartWriter.h"
#include "Corvalin/Connectors/ConnectorRef.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Drawings/DrawingTable.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionConnectors.h"
#include "Corvalin/Scenarios/Scenario.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/DrawingTableStyles.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Corvalin/Templates/SaveAsTemplate.h"
#include "Corvalin/fuzz/DownLevelFileRound.h"
#include "Corvalin/fuzz/LegacyGroupDocument.h"
#include "Corvalin/fuzz/WrittenSeeds.h"
#include "OrgGenerator.h"
#include "Smorvale/Model/XChDrawingTable.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace kvx::test::FuzzWrittenSeedsTest {

using namespace fuzz_support;

using Round = std::function<std::optional<QByteArray>(const QByteArray &)>;

struct Row
{
    const char *harness;
    const char *file;
    std::uint32_t generatorSeed;
    int boxes;
    /// What the writer writes of the generated organisation.
    std::function<std::optional<QByteArray>(CProject &, COrgGenerator &)> write;
    /// The harness's round over the seed.
    Round round;
    /// A chart file or template: the seed's description names the build that saved it.
    bool chartDocument = false;
    /// The round is no fixed point (it reads into a holder that has content of its own): the
    /// seed names the digest of what it gives instead.
    bool namesItsRound = false;
    /// What tells the row from another of the same harness in the test's name.
    const char *variant = "";
    /// Where the writer's bytes are no fixed point of the round: what its first round is to
    /// give, written from the same organisation after `write` (null: nothing checked).
    std::function<std::optional<QByteArray>(CProject &, COrgGenerator &)> firstRound = nullptr;
};

void PrintTo(const Row &row, std::ostream *out)
{
    *out << row.harness;
}

std::optional<QByteArray> fileRound(const QByteArray &bytes, int code, const wchar_t *extension)
{
    const QByteArray again = WrittenFileRound(bytes, code, extension);
    if (again.isEmpty())
        return std::nullopt;
    return again;
}

/// Connector `id` of `box` as a layout reaches it: implied or its object.
CConnectorRef laidOutRef(CPosition &box, int id)
{
    return CPositionConnectors::Implies(box, id)
               ? CConnectorRef::Implied(box, id)
               : CConnectorRef::OfPart(CPositionConnectors::Made(box, id));
}

/// Writes into the connectors of every box what a layout writes (SetHidden, SetArrow1,
/// SetArrow2): the line from above shown with its end arrow, the others hidden, and on every
/// seventh box flags the box keeps no room for (the first arrow of id 0, id 5 hidden).
void writeAsALayout(COrgGenerator &generator)
{
    int at = 0;
    for (CPosition *box : generator.RecordBoxesOfEveryChart()) {
        const bool beyond = at++ % 7 == 0;
        for (int id = 0; id < CPositionConnectors::count; ++id) {
            const CConnectorRef connector = laidOutRef(*box, id);
            connector.SetHidden(id != 1 && (id < 4 || (beyond && id == 5)));
            connector.SetArrow2(id == 1);
            connector.SetArrow1(beyond && id == 0);
        }
    }
}

/// Clears the arrow ends of every box's connectors, as the next layout clears them: a read
/// takes the line kind and hidden flag of a stored flag word, never its arrow ends.
void clearArrows(COrgGenerator &generator)
{
    for (CPosition *box : generator.RecordBoxesOfEveryChart())
        for (int id = 0; id < CPositionConnectors::count; ++id) {
            const CConnectorRef connector = laidOutRef(*box, id);
            connector.SetArrow1(false);
            connector.SetArrow2(false);
        }
}

/// A table drawn on the first chart's page by the program's commands: three rows of four
/// columns, every cell a text naming its place, one cell with a font, colour and fill of its
/// own. What a read drops of the table or its cells is missing from the file written again.
bool drawTable(CProject &project, COrgGenerator &generator)
{
    auto *chart = dynamic_cast<CChart *>(generator.Charts().front());
    XPtr<CDrawing> drawing;
    if (!chart || chart->AddDrawing({&drawing, nullptr, CDrawing::childTable}) == -1 || !drawing)
        return false;
    auto *table = dynamic_cast<CDrawingTable *>(drawing->Child());
    const auto run = [&project](XObj *target, XProperty &property) {
        return project.ExecuteCommand(XCommand::ForValue(target, &property)) == 0;
    };
    XPropAuto<CDrawingTableStyleProp> grid(CDrawingTableStyle::mColumnCount |
                                           CDrawingTableStyle::mRowCount);
    grid.m_columnCount = 4;
    grid.m_rowCount = 3;
    if (!table || !run(static_cast<XDataUnknown *>(table), grid))
        return false;
    for (int row = 0; row < table->Rows(); ++row) {
        for (int column = 0; column < table->Columns(); ++column) {
            XPtr<XChDrawingTableItem> cell;
            XPropAuto<CDrawingTableItemStyleProp> text(CDrawingTableItemStyle::mItemContent);
            text.m_itemContent.SetText(QStringLiteral("Cell %1:%2").arg(row).arg(column));
            if (!table->GetCell(row, column, &cell) || !cell || !run(cell.Get(), text))
                return false;
        }
    }
    XPtr<XChDrawingTableItem> cell;
    if (!table->GetCell(1, 2, &cell) || !cell)
        return false;
    XPropAuto<CTextStyleProp> font(CTextStyle::mFaceName | CTextStyle::mHeight |
                                   CTextStyle::mColor);
    font.SetFaceName(QStringLiteral("Serif"));
    font.m_font.lfHeight = -20;
    font.m_color = 0x0000C0;
    XPropAuto<CDrawingTableItemStyleProp> fill(CDrawingTableItemStyle::mItemBackground);
    fill.m_itemBackground.SetType(bkSimple);
    fill.m_itemBackground.m_color = 0xC0E0FF;
    return run(cell.Get(), font) && run(cell.Get(), fill) && table->Cells().size() == 12;
}

/// The chart writer's records of the generated project in the version 4.1 layout.
std::optional<QByteArray> downLevelStream(CProject &project)
{
    XPtr<chart_file::KeepingFilter> sink;
    sink.Assign(new chart_file::KeepingFilter);
    XPtr<ZTX::CWriter> writer;
    writer.Assign(new ZTX::CWriter(sink.Get(), legacyFuzzDownLevelType));
    writer->Begin(nullptr);
    if (writer->WriteProject(&project) != prOk)
        return std::nullopt;
    return sink->bytes;
}

/// A design template of the generated organisation's first chart, as the template save writes
/// it to a file.
std::optional<QByteArray> designTemplate(COrgGenerator &generator)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return std::nullopt;
    const QString path = folder.filePath(QStringLiteral("seed.ztxt"));
    XProject *out = nullptr;
    auto *root = static_cast<XChPosition *>(COrgGenerator::RootOf(generator.Charts().front()));
    const int result = XSaveProjectAsTemplate(static_cast<XObj *>(root),
                                              path.toStdWString().c_str(), &out);
    XPtr<CProject> made;
    made.Attach(ProjectObject(out));
    if (made)
        made->ClearHistory(true, true);
    QFile file(path);
    if (result != 0 || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

const Row rows[] = {
    {"ChartFileFuzzer", "written-organisation-40", COrgGenerator::defaultSeed, 40,
     [](CProject &project, COrgGenerator &) -> std::optional<QByteArray> {
         return SaveWrittenSeed(project, ftCurrentChart, nullptr);
     },
     [](const QByteArray &bytes) { return fileRound(bytes, ftCurrentChart, nullptr); }, true},
    {"ChartFileFuzzer", "written-laid-out-organisation-40", COrgGenerator::defaultSeed, 40,
     [](CProject &project, COrgGenerator &generator) -> std::optional<QByteArray> {
         writeAsALayout(generator);
         return SaveWrittenSeed(project, ftCurrentChart, nullptr);
     },
     [](const QByteArray &bytes) { return fileRound(bytes, ftCurrentChart, nullptr); }, true, false,
     "LaidOut",
     // Opened and saved again, the file loses its arrow ends alone: the seed keeps the hidden
     // flags, those a box has room for and those beyond it.
     [](CProject &project, COrgGenerator &generator) -> std::optional<QByteArray> {
         clearArrows(generator);
         return SaveWrittenSeed(project, ftCurrentChart, nullptr);
     }},
    {"ChartFileFuzzer", "written-organisation-12-table", COrgGenerator::defaultSeed, 12,
     [](CProject &project, COrgGenerator &generator) -> std::optional<QByteArray> {
         if (!drawTable(project, generator))
             return std::nullopt;
         return SaveWrittenSeed(project, ftCurrentChart, nullptr);
     },
     [](const QByteArray &bytes) { return fileRound(bytes, ftCurrentChart, nullptr); }, true, false,
     "Table"},
    {"DownLevelFileFuzzer", "written-organisation-40", COrgGenerator::defaultSeed, 40,
     [](CProject &project, COrgGenerator &) -> std::optional<QByteArray> {
         return SaveWrittenSeed(project, downLevelFileCode, nullptr);
     },
     [](const QByteArray &bytes) -> std::optional<QByteArray> {
         const QByteArray again = DownLevelFileRound(bytes);
         if (again.isEmpty())
             return std::nullopt;
         return again;
     },
     true},
    {"ViewerFileFuzzer", "written-organisation-40", COrgGenerator::defaultSeed, 40,
     [](CProject &project, COrgGenerator &) -> std::optional<QByteArray> {
         return SaveWrittenSeed(project, ftCurrentViewer, L".qyv");
     },
     [](const QByteArray &bytes) { return fileRound(bytes, ftCurrentViewer, L".qyv"); }},
    {"ViewerFileFuzzer", "written-organisation-12-table", COrgGenerator::defaultSeed, 12,
     [](CProject &project, COrgGenerator &generator) -> std::optional<QByteArray> {
         if (!drawTable(project, generator))
             return std::nullopt;
         return SaveWrittenSeed(project, ftCurrentViewer, L".qyv");
     },
     [](const QByteArray &bytes) { return fileRound(bytes, ftCurrentViewer, L".qyv"); }, false,
     false, "Table"},
    {"TemplateFileFuzzer", "written-design-template-20", 7, 20,
     [](CProject &, COrgGenerator &generator) { return designTemplate(generator); },
     [](const QByteArray &bytes) { return fileRound(bytes, ftCurrentTemplate, L".ztxt"); }, true},
    {"ObjectStreamFuzzer", "written-organisation-30", COrgGenerator::defaultSeed, 30,
     [](CProject &project, COrgGenerator &) { return ObjectStreamWrite(project); },
     [](const QByteArray &bytes) { return ObjectStreamRound(bytes); }},
    {"ObjectDeserializeFuzzer", "written-scenario-20", 11, 20,
     [](CProject &, COrgGenerator &generator) {
         return DeserializeStore(static_cast<XObject *>(generator.Scenario()));
     },
     [](const QByteArray &bytes) { return DeserializeRound(bytes); }, false, true},
    {"LegacyGroupFuzzer", "written-field-definitions-20", COrgGenerator::defaultSeed, 20,
     [](CProject &project, COrgGenerator &) -> std::optional<QByteArray> {
         const std::optional<QByteArray> stream = downLevelStream(project);
         return stream ? LegacyFuzzItemsOf(*stream, 0x4005) : std::nullopt;
     },
     [](const QByteArray &bytes) { return LegacyFuzzRound(bytes); }},
};

QString seedPath(const Row &row)
{
    return QDir::cleanPath(QStringLiteral(ZT_TEST_DATA_DIR "/../../fuzz/seeds/%1/%2")
                               .arg(QString::fromLatin1(row.harness),
                                    QString::fromLatin1(row.file)));
}

class FuzzWrittenSeeds : public ::testing::TestWithParam<Row>
{};

TEST_P(FuzzWrittenSeeds, TheKeptSeedIsWhatTheWriterWritesAndItsRoundGivesItBack)
{
    const Row &row = GetParam();
    XPtr<CProject> project = NewWrittenSeedProject(true);
    ASSERT_TRUE(project);
    std::optional<QByteArray> payload;
    std::optional<QByteArray> firstRound;
    {
        COrgGenerator generator(*project, row.boxes, row.generatorSeed);
        ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
        payload = row.write(*project, generator);
        if (row.firstRound)
            firstRound = row.firstRound(*project, generator);
    }
    project->ClearHistory(true, true);
    ASSERT_TRUE(payload && !payload->isEmpty()) << "the writer writes the organisation";
    if (row.firstRound) {
        ASSERT_TRUE(firstRound && !firstRound->isEmpty());
        EXPECT_FALSE(SameChartDocument(*firstRound, *payload)) << "the round changes the file";
        const std::optional<QByteArray> once = row.round(*payload);
        ASSERT_TRUE(once) << "the round reads and writes the writer's file";
        EXPECT_TRUE(SameChartDocument(*once, *firstRound))
            << "the round changes what the row names and nothing else";
    }
    WrittenSeedParameters parameters{row.generatorSeed, std::uint32_t(row.boxes), {}};
    if (row.namesItsRound) {
        const std::optional<QByteArray> once = row.round(*payload);
        ASSERT_TRUE(once) << "the round reads and writes the seed";
        EXPECT_EQ(row.round(*payload), once) << "the round gives the same every time";
        parameters.roundDigest = zt::fuzz::seedOriginDigest(*once);
    } else {
        // Reading gives the project what the file does not hold (the open's own dates,
        // formats merged): after one or two rounds the bytes stay the same.
        int rounds = 0;
        for (std::optional<QByteArray> next = row.round(*payload); next != payload;
             next = row.round(*payload)) {
            ASSERT_TRUE(next) << "round " << rounds << " reads and writes the seed";
            ASSERT_LT(++rounds, 4) << "the round settles";
            payload = next;
        }
    }
    const QByteArray seed = zt::fuzz::makeOriginSeed(parameters.Bytes(), *payload);
    const zt::fuzz::SeedOrigin origin = zt::fuzz::splitSeedOrigin(seed);
    ASSERT_TRUE(origin.present && origin.intact);
    ASSERT_EQ(origin.payload, *payload);
    EXPECT_EQ(origin.parameters, parameters.Bytes());

    const QString path = seedPath(row);
    if (zt::test::remakingWrittenSeeds()) {
        ASSERT_TRUE(zt::test::writeFile(path, seed)) << path.toStdString();
        return;
    }
    const QByteArray stored = zt::test::readFile(path);
    const zt::fuzz::SeedOrigin storedOrigin = zt::fuzz::splitSeedOrigin(stored);
    ASSERT_TRUE(storedOrigin.present && storedOrigin.intact) << path.toStdString();
    EXPECT_EQ(storedOrigin.parameters, parameters.Bytes());
    const bool same = row.chartDocument
                          ? SameChartDocument(storedOrigin.payload.toByteArray(), *payload)
                          : storedOrigin.payload == *payload;
    EXPECT_TRUE(same) << path.toStdString()
                      << " is no longer what the writer writes: remake the written seeds "
                         "(ZT_REMAKE_WRITTEN_SEEDS=1)";
}

INSTANTIATE_TEST_SUITE_P(Harnesses, FuzzWrittenSeeds, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<Row> &info) {
                             return std::string(info.param.harness) + info.param.variant;
                         });

} // namespace kvx::test::FuzzWrittenSeedsTest
