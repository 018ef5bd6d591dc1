// Interning 10,000 embedded photos of 16 KB each into one project: all distinct, where every
// photo is stored and indexed and no two are compared in full; and repeated, 10,000 requests
// over 100 distinct photos, where each repeat finds its photo after one full comparison.
// Storing 160 MB of photos dominates the first case; the first run also pays for touching
// fresh memory, so run it with repetitions.

#include "../Support/BenchProject.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Formats/FormatClasses.h"
#include "Corvalin/Styles/PictureStyle.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace kvx {
namespace {

constexpr int requestCount = 10000;
constexpr std::size_t photoBytes = 16 * 1024;

// Photos of one length that differ all through, as real ones do.
std::vector<std::vector<unsigned char>> makePhotos(int count)
{
    std::vector<std::vector<unsigned char>> photos(static_cast<std::size_t>(count));
    // The top byte of a 64-bit generator: its period is far beyond 10,000 photos.
    std::uint64_t state = 12345;
    for (auto &photo : photos) {
        photo.resize(photoBytes);
        for (auto &byte : photo) {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            byte = static_cast<unsigned char>(state >> 56);
        }
    }
    return photos;
}

void internPhotos(benchmark::State &state, int distinct)
{
    const auto photos = makePhotos(distinct);
    for (auto _ : state) {
        auto project = BenchProject::Make();
        long ids = 0;
        for (int request = 0; request < requestCount; ++request) {
            const auto &photo = photos[static_cast<std::size_t>(request % distinct)];
            XPropAuto<CPictureImageProp> image(CPictureImage::mSource);
            image.m_sourceKind = psData;
            image.m_dataFormat = 4;
            image.m_data.SetBytes(static_cast<std::uint32_t>(photo.size()), photo.data());
            ids += InternFormatId(*project, image, fciPictureUrl);
        }
        benchmark::DoNotOptimize(ids);
        if (project->GetCache()->Count(fciPictureUrl) != static_cast<std::size_t>(distinct))
            state.SkipWithError("equal photos did not share their picture sources");
        project->GetCache()->Clear();
    }
    state.SetItemsProcessed(state.iterations() * requestCount);
    state.SetBytesProcessed(state.iterations() * requestCount * std::int64_t(photoBytes));
}

void BM_TenThousandDistinctPhotos(benchmark::State &state)
{
    internPhotos(state, requestCount);
}

void BM_TenThousandRequestsOverHundredPhotos(benchmark::State &state)
{
    internPhotos(state, 100);
}

} // namespace
} // namespace kvx

BENCHMARK(kvx::BM_TenThousandDistinctPhotos)->Unit(benchmark::kMillisecond);
BENCHMARK(kvx::BM_TenThousandRequestsOverHundredPhotos)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
