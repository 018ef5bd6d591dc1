// Compressing 100 MB of chart-like bytes into the stored form and reading it back, through
// the stream interface, against plain zlib deflate and inflate with the same settings on
// the same bytes: each direction alone and the round trip. The goal is to stay within 1.2
// times zlib's time when reading a compressed stream back.

#include "Smorvale/Compression/StreamCompression.h"
#include "Smorvale/Compression/StreamProtection.h"
#include "Smorvale/Streams/MemoryStream.h"

#include <QtCore/QByteArray>
#include <QtCore/QRandomGenerator>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdlib>

namespace {

constexpr qsizetype kContentSize = 100'000'000;

const QByteArray &content()
{
    static const QByteArray bytes = [] {
        QRandomGenerator random(42);
        static const char *const words[] = {"Position",         "Manager", "Department ", "Box",
                                            "\x01\x02\x00\x7f", "Field ",  "Sales"};
        QByteArray out;
        out.reserve(kContentSize + 32);
        while (out.size() < kContentSize) {
            out += words[random.bounded(7)];
            out += QByteArray::number(random.bounded(100000));
        }
        out.truncate(kContentSize);
        return out;
    }();
    return bytes;
}

QByteArray zlibDeflate(const QByteArray &in)
{
    z_stream zs{};
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(static_cast<qsizetype>(deflateBound(&zs, in.size()) + 64), Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    if (deflate(&zs, Z_FULL_FLUSH) != Z_OK || zs.avail_in != 0)
        std::abort();
    out.truncate(static_cast<qsizetype>(zs.total_out));
    deflateEnd(&zs);
    return out;
}

QByteArray zlibInflate(const QByteArray &in, qsizetype size)
{
    z_stream zs{};
    inflateInit2(&zs, -MAX_WBITS);
    QByteArray out(size, Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    inflate(&zs, Z_NO_FLUSH);
    out.truncate(static_cast<qsizetype>(zs.total_out));
    inflateEnd(&zs);
    return out;
}

const QByteArray &storedForm()
{
    static const QByteArray bytes = [] {
        sm::CMemoryStream stream(content());
        if (XCompressStream(&stream, sm::kCompress) != sm::kStreamDone)
            std::abort();
        return stream.takeData();
    }();
    return bytes;
}

void ZlibDeflate(benchmark::State &state)
{
    const QByteArray &bytes = content();
    for (auto _ : state) {
        const QByteArray packed = zlibDeflate(bytes);
        state.counters["stored_bytes"] = static_cast<double>(packed.size());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void StreamCompress(benchmark::State &state)
{
    const QByteArray &bytes = content();
    for (auto _ : state) {
        sm::CMemoryStream stream(bytes);
        if (XCompressStream(&stream, sm::kCompress) != sm::kStreamDone)
            state.SkipWithError("compression failed");
        state.counters["stored_bytes"] = static_cast<double>(stream.data().size());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void ZlibInflate(benchmark::State &state)
{
    const QByteArray &bytes = content();
    // The stored form without its ten header bytes is the raw deflate data zlib reads.
    const QByteArray packed = storedForm().sliced(10);
    qsizetype unpackedSize = 0;
    for (auto _ : state)
        unpackedSize = zlibInflate(packed, bytes.size()).size();
    if (unpackedSize != bytes.size())
        state.SkipWithError("zlib did not read back");
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

/// Decompresses the stream in place; the comparison with the content is not timed.
void decompressAndCompare(benchmark::State &state, sm::CMemoryStream &stream, bool &readBack)
{
    if (XCompressStream(&stream, sm::kDecompress) != sm::kStreamDone)
        state.SkipWithError("decompression failed");
    state.PauseTiming();
    readBack = readBack && stream.data() == content();
    state.ResumeTiming();
}

void StreamDecompress(benchmark::State &state)
{
    const QByteArray &bytes = content();
    const QByteArray &packed = storedForm();
    bool readBack = true;
    for (auto _ : state) {
        sm::CMemoryStream stream(packed);
        decompressAndCompare(state, stream, readBack);
    }
    if (!readBack)
        state.SkipWithError("did not read back");
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void ZlibDeflateAndInflate(benchmark::State &state)
{
    const QByteArray &bytes = content();
    for (auto _ : state) {
        const QByteArray packed = zlibDeflate(bytes);
        const QByteArray unpacked = zlibInflate(packed, bytes.size());
        if (unpacked.size() != bytes.size())
            state.SkipWithError("zlib did not read back");
        state.counters["stored_bytes"] = static_cast<double>(packed.size());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void StreamCompressAndDecompress(benchmark::State &state)
{
    const QByteArray &bytes = content();
    bool readBack = true;
    for (auto _ : state) {
        sm::CMemoryStream stream(bytes);
        if (XCompressStream(&stream, sm::kCompress) != sm::kStreamDone)
            state.SkipWithError("compression failed");
        state.counters["stored_bytes"] = static_cast<double>(stream.data().size());
        decompressAndCompare(state, stream, readBack);
    }
    if (!readBack)
        state.SkipWithError("did not read back");
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void StreamProtectAndUnprotect(benchmark::State &state)
{
    const QByteArray &bytes = content();
    const unsigned char key[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    for (auto _ : state) {
        sm::CMemoryStream stream(bytes);
        if (XProtectStream(&stream, sm::kProtect, key, 16) != sm::kStreamDone ||
            XProtectStream(&stream, sm::kUnprotect, key, 16) != sm::kStreamDone)
            state.SkipWithError("protection failed");
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

} // namespace

BENCHMARK(ZlibDeflate)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(StreamCompress)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ZlibInflate)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(StreamDecompress)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ZlibDeflateAndInflate)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(StreamCompressAndDecompress)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(StreamProtectAndUnprotect)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
