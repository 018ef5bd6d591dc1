#pragma once

// Chart-file record streams built by hand for the reader's tests: the magic, records and group
// markers, the check trailer; and a stream read by a reader made directly on it.

#include "BytesSource.h"
#include "ChartFileFixture.h"
#include "Corvalin/Boundary/ReadFilter.h"
#include "Corvalin/ChartFile/ChartReader.h"
#include "Corvalin/ChartFile/RecordCheck.h"
#include "Corvalin/ChartFile/RecordWalk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kvx::test::chart_file {

/// Group tags no chart file uses, for the probe handlers the reader's tests register to look at
/// a read from inside. A registration holds for the whole test program, so each test file
/// takes a tag of its own from this list.
namespace probe_group {
inline constexpr std::uint16_t labelLayouts = 0x4062;
inline constexpr std::uint16_t chartFileGroups = 0x4070;
inline constexpr std::uint16_t boxTree = 0x4071;
inline constexpr std::uint16_t auxLines = 0x4072;
inline constexpr std::uint16_t chartSettings = 0x4073;
inline constexpr std::uint16_t downLevelLayouts = 0x4074;
inline constexpr std::uint16_t boxRecords = 0x4076;
inline constexpr std::uint16_t readerServices = 0x407B;
inline constexpr std::uint16_t fieldDefs = 0x407C;
inline constexpr std::uint16_t chartFileReader = 0x407E;
inline constexpr std::uint16_t readRefusal = 0x407F;
} // namespace probe_group

/// A record stream built by hand: the magic, the records given, the trailer.
inline QByteArray stream(const QByteArray &records)
{
    QByteArray bytes = QByteArray("UOCF") + records;
    ZTX::CRunningCheck check;
    check.Add(bytes.constData(), std::uint32_t(bytes.size()));
    return bytes + check.TrailerBytes();
}

inline QByteArray marker(std::uint16_t tag)
{
    QByteArray bytes(2, '\0');
    bytes[0] = char(tag & 0xFF);
    bytes[1] = char(tag >> 8);
    return bytes;
}

inline QByteArray record(std::uint16_t tag, const QByteArray &data)
{
    QByteArray bytes = marker(tag) + marker(std::uint16_t(data.size()));
    return bytes + data;
}

/// A 16-bit field, low byte first (the value's low 16 bits).
inline QByteArray u16(int value)
{
    return marker(std::uint16_t(value & 0xFFFF));
}

/// A 32-bit field as two 16-bit halves, low half first.
inline QByteArray i32(std::int32_t value)
{
    return u16(int(std::uint32_t(value) & 0xFFFF)) + u16(int(std::uint32_t(value) >> 16));
}

/// A record that starts with its declared size (the whole record's length), then `rest`.
inline QByteArray sized(std::uint16_t tag, const QByteArray &rest)
{
    return record(tag, u16(int(rest.size()) + 2) + rest);
}

/// One record as a walk over a stream meets it.
struct CWalked
{
    std::uint16_t tag;
    QByteArray data;
};

/// The records of `bytes` (records without the stream's magic and trailer) in stream order.
inline std::vector<CWalked> walk(const QByteArray &bytes)
{
    struct Visitor final : ZTX::IRecordVisitor
    {
        void OnRecord(const ZTX::CStreamRecord &record) override
        {
            out->push_back({record.tag, record.data ? QByteArray(record.data, record.length)
                                                    : QByteArray()});
        }
        std::vector<CWalked> *out = nullptr;
    } visitor;
    std::vector<CWalked> records;
    visitor.out = &records;
    const QByteArray framed = stream(bytes);
    ZTX::WalkRecordStream(framed.constData(), long(framed.size()), &visitor);
    return records;
}

/// The smallest document: the stamps in their groups and nothing else.
inline QByteArray documentRecords(const QByteArray &inside = QByteArray())
{
    return record(0x0003, hex("08 00 e9 03 1a 0c 5c 00")) + marker(0x4001) +
           record(0x0002, hex("0a 00 02 00 f2 03 1a 0c 5c 00")) + inside + marker(0x6001);
}

/// `bytes` read by a reader made directly on them into `project` (made by emptyProject of
/// `host`, which answers the reader's host questions); the read's result.
inline int readInto(Host &host, CProject &project, const QByteArray &bytes, int prefix = 0)
{
    BytesSource source(bytes);
    XPtr<CReadFilter> filter;
    filter.Assign(new CReadFilter(&source, 16));
    XPtr<ZTX::CReader> reader;
    reader.Assign(new ZTX::CReader(filter.Get(), prefix));
    host.backing.abortPolls = 0;
    const int result = reader->Read(&project);
    EXPECT_EQ(reader->LoadedSize(), 0) << "the file image is released when the read ends";
    return result;
}

/// `bytes` read by a reader made directly on them, into a new empty project of `host`.
inline int readDirect(Host &host, const QByteArray &bytes, int prefix = 0)
{
    XPtr<CProject> project = emptyProject(host);
    const int result = readInto(host, *project, bytes, prefix);
    project->ClearHistory(true, true);
    return result;
}

} // namespace kvx::test::chart_file
