// The bitmap class's two heavy roads, each timed round by round (the first round beside the
// warm median, `first_ms` and `warm_ms`):
// - a 4,000 x 3,000 24-bit photograph-like image (smooth gradients with noise) converted to
//   8 bits against a palette of 256 colours (the 5-5-5 table of closest entries, then every
//   pixel): target under 300 ms;
// - an 8-bit image of 1,000 x 1,000 stretched to 1,600 x 1,600 (not a whole factor, so the
//   error sums run): target under 50 ms.

#include "Widgora/Bitmap/Dib.h"

#include "../Support/GuiBenchmarkMain.h"
#include "../Support/Rounds.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace kvx::dib_bench {

using Clock = std::chrono::steady_clock;

/// A palette of 6 x 7 x 6 colour steps and 4 greys.
void fillPalette(CDIB &dib)
{
    std::vector<RGBQUAD> palette(256);
    int i = 0;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 7; ++g)
            for (int b = 0; b < 6; ++b)
                palette[std::size_t(i++)] = {std::uint8_t(b * 51), std::uint8_t(g * 42),
                                             std::uint8_t(r * 51), 0};
    for (; i < 256; ++i)
        palette[std::size_t(i)] = {std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 0};
    dib.SetPalette(palette.data());
}

void BM_SwitchFrom24(benchmark::State &state)
{
    const int width = int(state.range(0));
    const int height = width * 3 / 4;
    CDIB source;
    source.Create(width, height, 24);
    std::uint32_t noise = 12345;
    for (int y = 0; y < height; ++y) {
        std::uint8_t *row = source.GetLinePtr(y);
        for (int x = 0; x < width; ++x) {
            noise = noise * 1103515245u + 12345u;
            row[3 * x] = std::uint8_t(x * 255 / width + (noise >> 28));
            row[3 * x + 1] = std::uint8_t(y * 255 / height);
            row[3 * x + 2] = std::uint8_t((x + y) & 255);
        }
    }
    CDIB target;
    target.Create(width, height, 8);
    fillPalette(target);
    std::vector<double> rounds;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(target.Make8Bit(source));
        rounds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        state.SetIterationTime(rounds.back() / 1000.0);
    }
    bench::putRounds(state, rounds);
}
BENCHMARK(BM_SwitchFrom24)->Arg(4000)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StretchBlt(benchmark::State &state)
{
    const int side = int(state.range(0));
    const int to = side * 8 / 5;
    CDIB source;
    source.Create(side, side, 8);
    fillPalette(source);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            source.SetPixel8(x, y, std::uint8_t((x * 7 + y * 3) & 255));
    CDIB target;
    target.Create(to, to, 8);
    std::vector<double> rounds;
    for (auto _ : state) {
        const auto start = Clock::now();
        target.StretchBlt(0, 0, to, to, source, 0, 0, side, side);
        benchmark::DoNotOptimize(target.GetLinePtr(to - 1)[to - 1]);
        rounds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        state.SetIterationTime(rounds.back() / 1000.0);
    }
    bench::putRounds(state, rounds);
}
BENCHMARK(BM_StretchBlt)->Arg(1000)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace kvx::dib_bench

int main(int argc, char **argv)
{
    return kvx::bench::RunGuiBenchmarks(argc, argv);
}
