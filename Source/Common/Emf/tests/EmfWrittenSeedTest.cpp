// The metafile harness's seed written by our writer (Common/FuzzSupport/SeedOrigin.h): the text
// sample (fonts, text colours and alignments, background modes, opaque text), written, taken
// through the harness's rewrite until it stays the same, and kept in the harness's folder. The
// kept seed must be that file, which holds the sample's text-colour records; with
// ZT_REMAKE_WRITTEN_SEEDS set it is written anew.

#include "Common/Emf/EmfReader.h"
#include "Common/Emf/EmfRecordTypes.h"
#include "Common/Emf/fuzz/EmfFuzzRewrite.h"
#include "Common/FuzzSupport/SeedOrigin.h"
#include "Common/TestSupport/TestSupport.h"
#include "EmfSamples.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace kvx::test::EmfWrittenSeedTest {

using namespace zt::emf;

TEST(EmfWrittenSeed, TheKeptSeedIsWhatTheWriterWritesOfTheTextSample)
{
    const auto &samples = EmfSamples::Samples();
    const auto sample = std::find_if(samples.begin(), samples.end(), [](const auto &one) {
        return std::strcmp(one.name, "text") == 0;
    });
    ASSERT_NE(sample, samples.end());
    QByteArray file = EmfSamples::Write(*sample);
    for (int round = 0;; ++round) {
        ASSERT_LT(round, 3) << "the rewrite settles";
        const EmfReadResult read = EmfReader::read(file);
        ASSERT_TRUE(read.ok());
        std::vector<EmfRecord> kept;
        const QByteArray again = fuzzRewrite(read, kept);
        if (again == file) {
            EXPECT_EQ(std::count_if(kept.begin(), kept.end(),
                                    [](const EmfRecord &r) { return r.iType == EMR_SETTEXTCOLOR; }),
                      2)
                << "the sample's two text colours";
            break;
        }
        file = again;
    }

    const QByteArray seed = zt::fuzz::makeOriginSeed("text sample", file);
    const QString path = QDir::cleanPath(
        QStringLiteral(ZT_TEST_DATA_DIR "/../../fuzz/seeds/EmfReaderFuzzer/written-text"));
    if (zt::test::remakingWrittenSeeds()) {
        ASSERT_TRUE(zt::test::writeFile(path, seed)) << path.toStdString();
        return;
    }
    EXPECT_EQ(zt::test::readFile(path), seed) << zt::test::writtenSeedDiffers;
}

} // namespace kvx::test::EmfWrittenSeedTest
