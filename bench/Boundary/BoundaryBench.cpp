// The engine's byte boundary on 100 MB, each against the peer doing the same job on the same
// bytes in the same iteration (the ratio is printed as a counter):
// - BM_FileSaveBytes: CFileSaveBytes (temporary file, fsync, rename, folder sync) against one
//   plain write and fsync of a file; target ratio at most 1.2;
// - BM_DecipherChartBuffer: a protected chart buffer deciphered by the decryptor; target
//   under 0.5 s;
// - BM_ReadFilter: a file read through the look-ahead filter in 64 KiB reads against plain
//   64 KiB reads of the same file; target ratio at most 1.1.
// Files live in a temporary folder that is removed at the end.

#include "Corvalin/Boundary/Cryptor.h"
#include "Corvalin/Boundary/FileReadBytes.h"
#include "Corvalin/Boundary/FileSaveBytes.h"
#include "Corvalin/Boundary/ReadFilter.h"
#include "Smorvale/Model/XPtr.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr long kTotal = 100L * 1024 * 1024;
constexpr long kChunk = 64 * 1024;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

const QByteArray &content()
{
    static const QByteArray bytes = [] {
        QByteArray b(kTotal, Qt::Uninitialized);
        std::uint32_t x = 0x2545F491u;
        for (qsizetype i = 0; i < kTotal; ++i) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            b[i] = char(x);
        }
        std::memcpy(b.data(), "UOCF", 4);
        return b;
    }();
    return bytes;
}

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

double plainWriteAndSync(const QByteArray &path)
{
    const auto start = Clock::now();
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    for (long at = 0; fd >= 0 && at < kTotal; at += kChunk)
        if (::write(fd, content().constData() + at, std::size_t(kChunk)) != kChunk)
            break;
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return secondsSince(start);
}

void BM_FileSaveBytes(benchmark::State &state)
{
    const QString target = folder().filePath(QStringLiteral("chart.ztx"));
    const QByteArray plain = QFile::encodeName(folder().filePath(QStringLiteral("plain.bin")));
    double ours = 0, peer = 0;
    for (auto _ : state) {
        peer += plainWriteAndSync(plain);
        const auto start = Clock::now();
        CFileSaveBytes sink(target);
        for (long at = 0; at < kTotal; at += kChunk)
            sink.Write(kChunk, content().constData() + at);
        if (!sink.Close(0))
            state.SkipWithError("the save failed");
        const double seconds = secondsSince(start);
        ours += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["plain_write_fsync_ms"] = peer * 1000 / double(state.iterations());
    state.counters["ratio"] = ours / peer;
    state.SetBytesProcessed(state.iterations() * kTotal);
}

void BM_DecipherChartBuffer(benchmark::State &state)
{
    const QByteArray fixture = ztxcrypt::ProtectChartStream(QStringLiteral("Secret"), content());
    QByteArray work;
    for (auto _ : state) {
        state.PauseTiming();
        work = fixture;
        work.detach();
        std::uint32_t length = std::uint32_t(work.size());
        state.ResumeTiming();
        ztxcrypt::CCryptor cryptor(reinterpret_cast<std::uint8_t *>(work.data()), &length,
                                   ztxcrypt::ptPassword, QString());
        if (!cryptor.TryPassword(QStringLiteral("Secret")))
            state.SkipWithError("the password did not open the buffer");
        benchmark::DoNotOptimize(work.data());
    }
    state.SetBytesProcessed(state.iterations() * kTotal);
}

void BM_ReadFilter(benchmark::State &state)
{
    const QString path = folder().filePath(QStringLiteral("read.ztx"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content()) != kTotal) {
            state.SkipWithError("the file could not be written");
            return;
        }
    }
    const QByteArray name = QFile::encodeName(path);
    std::vector<char> buffer(static_cast<std::size_t>(kChunk));
    double ours = 0, peer = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        long plainTotal = 0;
        for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer.data(), buffer.size())) > 0;)
            plainTotal += long(n);
        if (fd >= 0)
            ::close(fd);
        peer += secondsSince(start);

        start = Clock::now();
        CFileReadBytes source(path, false);
        kvx::XPtr<kvx::CReadFilter> filter(new kvx::CReadFilter(&source, 1024));
        long filtered = 0;
        for (long n; (n = filter->Read(buffer.data(), kChunk)) > 0;)
            filtered += n;
        source.Close(0);
        const double seconds = secondsSince(start);
        ours += seconds;
        state.SetIterationTime(seconds);
        if (filtered != kTotal || plainTotal != kTotal)
            state.SkipWithError("a read came short");
    }
    state.counters["plain_read_ms"] = peer * 1000 / double(state.iterations());
    state.counters["ratio"] = ours / peer;
    state.SetBytesProcessed(state.iterations() * kTotal);
}

} // namespace

BENCHMARK(BM_FileSaveBytes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DecipherChartBuffer)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReadFilter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
