// The seeds of the XML chart reader's fuzz harness that the chart document writer writes from
// generated organisations (fuzz/ZtmlWrittenRound.h): each is made here through the writer and
// then through the harness's round until the bytes stay the same, and must equal the seed
// kept in the harness's folder. With ZT_REMAKE_WRITTEN_SEEDS set (to anything) the kept seeds
// are written anew instead, after a change of the writer or of the generator.
#include "OrganisationSupport.h"
#include "ZtmlTestSupport.h"

#include "Common/FuzzSupport/SeedOrigin.h"
#include "Common/TestSupport/TestSupport.h"
#include "Marquelle/fuzz/ZtmlWrittenRound.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

#include <optional>

namespace ZtmlWrittenSeedTest {

using namespace ZTML::test;

struct Row
{
    const char *file;
    int boxes;
    COrgGenerator::EShape shape;
    /// The designed organisation's boxes show their fields, each drawn with its box layout,
    /// and its seed's parameters name the design after the shape.
    COrgGenerator::EDesign design = COrgGenerator::EDesign::Bare;
};

QString seedPath(const Row &row)
{
    return QDir::cleanPath(QStringLiteral(ZT_TEST_DATA_DIR "/../../fuzz/seeds/ZtmlReaderFuzzer/%1")
                               .arg(QString::fromLatin1(row.file)));
}

TEST(ZtmlWrittenSeed, TheKeptSeedIsWhatTheWriterWritesAndItsRoundGivesItBack)
{
    const Row rows[] = {
        {"written-organisation-40.ztml", 40, COrgGenerator::EShape::Organisation},
        {"written-flat-24.ztml", 24, COrgGenerator::EShape::Flat},
        {"written-designed-30.ztml", 30, COrgGenerator::EShape::Organisation,
         COrgGenerator::EDesign::Default},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.file);
        std::optional<QByteArray> payload;
        {
            Organisation org(row.boxes, row.shape, true, row.design);
            ASSERT_TRUE(org.built);
            int written = -1;
            payload = WrittenDocument(*org.project, &written);
            ASSERT_EQ(written, 0);
        }
        ASSERT_TRUE(payload && payload->count("<ztml:person ") == row.boxes)
            << "the writer writes every person of the organisation";
        // The open gives the project what the document does not hold (its own dates): after
        // a round or two the bytes stay the same.
        int rounds = 0;
        for (std::optional<QByteArray> next = ZTML::fuzz_support::ZtmlWrittenRound(*payload);
             next != payload; next = ZTML::fuzz_support::ZtmlWrittenRound(*payload)) {
            ASSERT_TRUE(next) << "round " << rounds << " opens and writes the seed";
            ASSERT_LT(++rounds, 4) << "the round settles";
            payload = next;
        }
        QByteArray parameters = QByteArray::number(row.boxes) + ' ' + QByteArray::number(int(row.shape));
        if (row.design != COrgGenerator::EDesign::Bare)
            parameters += ' ' + QByteArray::number(int(row.design));
        const QByteArray seed = zt::fuzz::makeOriginSeed(parameters, *payload);
        const QString path = seedPath(row);
        if (zt::test::remakingWrittenSeeds()) {
            ASSERT_TRUE(zt::test::writeFile(path, seed)) << path.toStdString();
            continue;
        }
        const QByteArray kept = zt::test::readFile(path);
        const zt::fuzz::SeedOrigin stored = zt::fuzz::splitSeedOrigin(kept);
        ASSERT_TRUE(stored.present && stored.intact) << path.toStdString();
        EXPECT_EQ(stored.parameters, parameters);
        EXPECT_TRUE(stored.payload == *payload)
            << path.toStdString() << " " << zt::test::writtenSeedDiffers;
    }
}

} // namespace ZtmlWrittenSeedTest
