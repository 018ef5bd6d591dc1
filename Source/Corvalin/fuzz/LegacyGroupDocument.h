#pragma once

// The document the older layouts' group harness (LegacyGroupFuzzer) builds around its input,
// its host, and the round over a seed the version 4.1 writer wrote (fuzz/WrittenSeeds.h): the
// group's records read inside the document, the project written in the version 4.1 layout
// again, and that group's records taken back out in the harness's input form.
//
// Input: the first byte picks one of the groups (chart settings, field definitions, boxes,
// subtitles, label layouts, drawings, auxiliary lines), the rest is turned into that group's
// records inside a small valid document (a font table before it), so that every input
// reaches the group's handler instead of failing the container check. A label layout and a
// background, numbered 1, and (beside any other group than theirs) three field definitions
// stand before the group for its records to name.
//
// The rest is read as a list of items: 0xFF opens or closes a text-format subgroup; 0xFE and a
// byte open a nested group 0x4000 | (byte & 0x3F) (but the embedded copy's 0x4023, which would
// replace the older layouts' groups); 0xFD closes the innermost nested group;
// anything else is a record: the tag's low byte, a byte whose low half is the tag's high half
// and whose high half is the length's high half, the length's low byte, then the data (cut at
// the input's end). Open groups are closed at the end.

#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/ChartFile/ChartWriter.h"
#include "Corvalin/ChartFile/RecordCheck.h"
#include "Corvalin/ChartFile/RecordWalk.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Corvalin/tests/BytesSource.h"
#include "Corvalin/tests/ChartRecordSink.h"
#include "Corvalin/tests/support/HolderDoubles.h"
#include "Smorvale/Model/XIFHolder.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

namespace kvx::fuzz_support {

constexpr std::array<std::uint16_t, 7> legacyFuzzGroups = {0x4003, 0x4005, 0x4006, 0x4009,
                                                           0x400A, 0x400E, 0x4012};
constexpr std::uint16_t legacyFuzzEnd = 0x2000;
constexpr std::uint16_t legacyFuzzCopyGroup = 0x4023;

class LegacyFuzzBacking final : public kvx::XBacking
{
public:
    int GetHostKind() const override { return 0; }
    bool IsAutoDeletePerson() const override { return false; }
    bool IsAutoCreatePerson() const override { return true; }
    void ConvertBoxLayout(kvxls::ILSBoxLayout *layout5, kvxl6::ILSBoxLayout *layout6,
                          bool toVersion6) override
    {
        if (!layout5 || !layout6 || !toVersion6)
            std::abort(); // a box layout converted from nothing or into nothing
    }
    int GetPreview(void *, long &, int &, int &, kvx::XObj *) const override { return 0; }
    void ConvertReports(kvx::XProject *, kvx::XVariant &value) override
    {
        if (value.GetKind() != kvx::xvBytes || value.GetBytesLength() > fileSize)
            std::abort(); // a blob larger than the file was made
    }
    std::uint32_t fileSize = 0;
};

inline QByteArray legacyFuzzWord(std::uint16_t value)
{
    QByteArray bytes(2, '\0');
    bytes[0] = char(value & 0xFF);
    bytes[1] = char(value >> 8);
    return bytes;
}

inline QByteArray legacyFuzzRecord(std::uint16_t tag, const QByteArray &data)
{
    return legacyFuzzWord(tag) + legacyFuzzWord(std::uint16_t(data.size())) + data;
}

/// The group's records made from `bytes` (see the top of the file).
inline QByteArray legacyFuzzRecords(const std::uint8_t *bytes, std::size_t size)
{
    QByteArray out;
    std::vector<std::uint16_t> open;
    std::size_t at = 0;
    while (at < size) {
        const std::uint8_t first = bytes[at++];
        if (first == 0xFF) {
            if (!open.empty() && open.back() == 0x4010) {
                out += legacyFuzzWord(0x4010 | legacyFuzzEnd);
                open.pop_back();
            } else {
                out += legacyFuzzWord(0x4010);
                open.push_back(0x4010);
            }
        } else if (first == 0xFE) {
            if (at >= size)
                break;
            const auto tag = std::uint16_t(0x4000 | (bytes[at++] & 0x3F));
            if (tag == legacyFuzzCopyGroup)
                continue; // the embedded copy stands for the whole file (ChartFileFuzzer's)
            out += legacyFuzzWord(tag);
            open.push_back(tag);
        } else if (first == 0xFD) {
            if (!open.empty()) {
                out += legacyFuzzWord(std::uint16_t(open.back() | legacyFuzzEnd));
                open.pop_back();
            }
        } else {
            if (size - at < 2)
                break;
            const std::uint8_t second = bytes[at++];
            const std::uint8_t third = bytes[at++];
            const auto tag = std::uint16_t(first | (second & 0x0F) << 8);
            std::size_t length = std::size_t(third) | std::size_t(second >> 4) << 8;
            length = std::min(length, size - at);
            out += legacyFuzzRecord(
                tag, QByteArray(reinterpret_cast<const char *>(bytes + at), qsizetype(length)));
            at += length;
        }
    }
    while (!open.empty()) {
        out += legacyFuzzWord(std::uint16_t(open.back() | legacyFuzzEnd));
        open.pop_back();
    }
    return out;
}

inline QByteArray legacyFuzzLong(std::uint32_t value)
{
    return legacyFuzzWord(std::uint16_t(value & 0xFFFF)) +
           legacyFuzzWord(std::uint16_t(value >> 16));
}

/// The groups the others refer to by number: a label layout of key 1 (one inside line) and a
/// background of number 1 (a plain white fill), so that the box records naming them reach
/// the layout conversion and the background table.
inline QByteArray legacyFuzzReferred()
{
    const QByteArray label = legacyFuzzWord(1) + legacyFuzzWord(144) + legacyFuzzWord(0xFF70) +
                             legacyFuzzWord(144) + legacyFuzzWord(144) + QByteArray("\x04\x06", 2);
    QByteArray background;
    for (std::uint32_t word : {0u, 1u, 0u, 0xFFFFFFu, 0u, 0u, 0u, 2u, 0u})
        background += legacyFuzzLong(word);
    background += QByteArray(2, '\0');
    for (std::uint32_t word : {1u, 0xFFFFFFu, 0u, 0u})
        background += legacyFuzzLong(word);
    return legacyFuzzWord(0x400A) + legacyFuzzRecord(0x23, label) +
           legacyFuzzWord(0x400A | legacyFuzzEnd) + legacyFuzzWord(0x4016) +
           legacyFuzzWord(0x4020) +
           legacyFuzzRecord(0xA4, legacyFuzzLong(std::uint32_t(background.size() + 4))) +
           legacyFuzzRecord(0xA3, legacyFuzzLong(1) + background) +
           legacyFuzzWord(0x4020 | legacyFuzzEnd) + legacyFuzzWord(0x4016 | legacyFuzzEnd);
}

/// Field definitions 1 (text), 2 (number) and 3 (money) for the boxes' values.
inline QByteArray legacyFuzzFieldDefs()
{
    QByteArray fields = legacyFuzzWord(0x4005) + legacyFuzzRecord(0x10, legacyFuzzWord(3));
    const std::uint16_t typeCodes[3] = {0, 3, 0};
    for (std::uint16_t number = 1; number <= 3; ++number) {
        fields += legacyFuzzWord(0x4008) + legacyFuzzRecord(0x11, legacyFuzzWord(number)) +
                  legacyFuzzRecord(0x12, legacyFuzzWord(typeCodes[number - 1]));
        if (number == 3) // money: the number format's first flag
            fields += legacyFuzzRecord(0x71, legacyFuzzWord(18) + QByteArray(14, '\0') +
                                                 legacyFuzzWord(1));
        fields += legacyFuzzWord(0x4008 | legacyFuzzEnd);
    }
    return fields + legacyFuzzWord(0x4005 | legacyFuzzEnd);
}

/// The document around the group: the stamps, a font table, the groups it may refer to,
/// field definitions (unless the group is theirs), the group; `withChart` adds an empty chart
/// settings group after it, whose end gives the project a chart (as any body's settings do).
inline QByteArray legacyFuzzDocument(std::uint16_t group, const QByteArray &records,
                                     bool withChart = false)
{
    QByteArray prelude = legacyFuzzWord(0x400B) +
                         legacyFuzzRecord(0x25, legacyFuzzWord(1) + "Arial") +
                         legacyFuzzRecord(0x9C, legacyFuzzWord(1) + legacyFuzzWord(161)) +
                         legacyFuzzRecord(0x25, legacyFuzzWord(2) + "Courier") +
                         legacyFuzzWord(0x400B | legacyFuzzEnd) + legacyFuzzReferred();
    if (group != 0x4005)
        prelude += legacyFuzzFieldDefs();
    const QByteArray stamps = legacyFuzzRecord(0x0003, QByteArray::fromHex("0800e9031a0c5c00"));
    const QByteArray version =
        legacyFuzzRecord(0x0002, QByteArray::fromHex("0a000200f2031a0c5c00"));
    QByteArray bytes = QByteArray("UOCF") + stamps + legacyFuzzWord(0x4001) + version + prelude +
                       legacyFuzzWord(group) + records +
                       legacyFuzzWord(std::uint16_t(group | legacyFuzzEnd)) +
                       (withChart ? legacyFuzzWord(0x4003) + legacyFuzzWord(0x6003) : QByteArray()) +
                       legacyFuzzWord(0x4001 | legacyFuzzEnd);
    ZTX::CRunningCheck check;
    check.Add(bytes.constData(), std::uint32_t(bytes.size()));
    return bytes + check.TrailerBytes();
}


/// The host of the harness's opens: a backing that checks what the readers hand it, and rich
/// text that builds titles.
struct LegacyFuzzHost
{
    LegacyFuzzHost()
    {
        app.backing = &backing;
        app.richText = &richText;
    }
    LegacyFuzzBacking backing;
    kvx::test::RichTextDouble richText;
    kvx::test::ChartAppDouble app;
};

/// The harness's group of `input` (its first byte), and the document it reads.
inline std::uint16_t LegacyFuzzGroupOf(const std::uint8_t *data)
{
    return legacyFuzzGroups[data[0] % legacyFuzzGroups.size()];
}

/// The records of group `group` in a chart record stream (its markers left out, nested
/// groups' kept), in the harness's input form behind the group's byte (records whose tag's low
/// byte is a marker's byte, 0xFD to 0xFF, have no such form and are left out); none when the
/// stream does not hold the group or a record is too long for that form.
inline std::optional<QByteArray> LegacyFuzzItemsOf(const QByteArray &stream, std::uint16_t group)
{
    struct Visitor final : ZTX::IRecordVisitor
    {
        void OnRecord(const ZTX::CStreamRecord &record) override
        {
            if (done || !ok)
                return;
            if (record.group && record.tag == group && depth < 0) {
                depth = record.depth;
                return;
            }
            if (depth < 0)
                return;
            if (record.group && record.tag == (group | legacyFuzzEnd) && record.depth == depth) {
                done = true;
                return;
            }
            if (record.group) {
                const std::uint16_t begin = record.tag & ~legacyFuzzEnd;
                if (begin == 0x4010)
                    items.append(char(0xFF));
                else if (record.tag & legacyFuzzEnd)
                    items.append(char(0xFD));
                else if ((begin & 0x3FC0) == 0 && begin != legacyFuzzCopyGroup)
                    items.append(char(0xFE)).append(char(begin & 0x3F));
                else
                    ok = false;
                return;
            }
            const std::uint8_t low = record.tag & 0xFF;
            if (low >= 0xFD)
                return; // the markers' bytes: such a record has no form in the input
            if (record.tag > 0x0FFF || record.length > 0x0FFF) {
                ok = false;
                return;
            }
            items.append(char(low));
            items.append(char((record.tag >> 8 & 0x0F) | (record.length >> 8) << 4));
            items.append(char(record.length & 0xFF));
            items.append(record.data, record.length);
        }
        std::uint16_t group = 0;
        int depth = -1;
        bool done = false;
        bool ok = true;
        QByteArray items;
    } visitor;
    visitor.group = group;
    ZTX::WalkRecordStream(stream.constData(), long(stream.size()), &visitor);
    const auto at = std::find(legacyFuzzGroups.begin(), legacyFuzzGroups.end(), group);
    if (!visitor.done || !visitor.ok || at == legacyFuzzGroups.end())
        return std::nullopt;
    return char(at - legacyFuzzGroups.begin()) + visitor.items;
}

/// The version 4.1 layout the older readers read.
inline constexpr int legacyFuzzDownLevelType = 1;

/// The round over a written seed: `input` read as the harness reads it (in a document that
/// has a chart), the project written in the version 4.1 layout, and the input's group taken
/// back out of what was written; none when the open or the write fails.
inline std::optional<QByteArray> LegacyFuzzRound(const QByteArray &input)
{
    if (input.isEmpty())
        return std::nullopt;
    const auto *data = reinterpret_cast<const std::uint8_t *>(input.constData());
    const std::uint16_t group = LegacyFuzzGroupOf(data);
    // The version 4.1 writer writes the body of a chart: the document is given one.
    const QByteArray file = legacyFuzzDocument(
        group, legacyFuzzRecords(data + 1, std::size_t(input.size() - 1)), true);
    LegacyFuzzHost host;
    host.backing.fileSize = std::uint32_t(file.size());
    kvx::test::BytesSource source(file);
    kvx::XProject *out = nullptr;
    const int result = XOpenProject(&out, &host.app, &source, -1, nullptr);
    kvx::XPtr<kvx::CProject> project;
    project.Attach(kvx::ProjectObject(out));
    if (result != kvx::prOk || !project)
        return std::nullopt;
    kvx::XPtr<kvx::test::chart_file::KeepingFilter> sink;
    sink.Assign(new kvx::test::chart_file::KeepingFilter);
    kvx::XPtr<ZTX::CWriter> writer;
    writer.Assign(new ZTX::CWriter(sink.Get(), legacyFuzzDownLevelType));
    writer->Begin(nullptr);
    const bool written = writer->WriteProject(project.Get()) == kvx::prOk;
    writer.Release();
    project->ClearHistory(true, true);
    if (!written)
        return std::nullopt;
    return LegacyFuzzItemsOf(sink->bytes, group);
}

} // namespace kvx::fuzz_support
