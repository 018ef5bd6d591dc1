// Feeds arbitrary bytes to the readers of the older chart layouts' groups, behind the record
// stream's check: the first byte picks one of the groups (chart settings, field definitions,
// boxes, subtitles, label layouts, drawings, auxiliary lines), the rest is turned into that
// group's records inside a small valid document (a font table before it), so that every input
// reaches the group's handler instead of failing the container check. A label layout and a
// background, numbered 1, and (beside any other group than theirs) three field definitions
// stand before the group for its records to name.
//
// The rest is read as a list of items: 0xFF opens or closes a text-format subgroup; 0xFE and a
// byte open a nested group 0x4000 | (byte & 0x3F); 0xFD closes the innermost nested group;
// anything else is a record: the tag's low byte, a byte whose low half is the tag's high half
// and whose high half is the length's high half, the length's low byte, then the data (cut at
// the input's end). Open groups are closed at the end.
//
// Invariants: the open answers 0, 11, 136 or 137; it hands out a project exactly when it
// answers 0; report definitions handed to the host are bytes and never more than the file
// holds; a box layout the host converts is a label's layout turned into a new one.

#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/ChartFile/RecordCheck.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/tests/BytesSource.h"
#include "Corvalin/tests/support/HolderDoubles.h"
#include "Smorvale/Model/XIFHolder.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::array<std::uint16_t, 7> legacyFuzzGroups = {0x4003, 0x4005, 0x4006, 0x4009,
                                                           0x400A, 0x400E, 0x4012};
constexpr std::uint16_t legacyFuzzEnd = 0x2000;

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

QByteArray legacyFuzzWord(std::uint16_t value)
{
    QByteArray bytes(2, '\0');
    bytes[0] = char(value & 0xFF);
    bytes[1] = char(value >> 8);
    return bytes;
}

QByteArray legacyFuzzRecord(std::uint16_t tag, const QByteArray &data)
{
    return legacyFuzzWord(tag) + legacyFuzzWord(std::uint16_t(data.size())) + data;
}

/// The group's records made from `bytes` (see the top of the file).
QByteArray legacyFuzzRecords(const std::uint8_t *bytes, std::size_t size)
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

QByteArray legacyFuzzLong(std::uint32_t value)
{
    return legacyFuzzWord(std::uint16_t(value & 0xFFFF)) +
           legacyFuzzWord(std::uint16_t(value >> 16));
}

/// The groups the others refer to by number: a label layout of key 1 (one inside line) and a
/// background of number 1 (a plain white fill), so that the box records naming them reach
/// the layout conversion and the background table.
QByteArray legacyFuzzReferred()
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
QByteArray legacyFuzzFieldDefs()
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
/// field definitions (unless the group is theirs), the group.
QByteArray legacyFuzzDocument(std::uint16_t group, const QByteArray &records)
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
                       legacyFuzzWord(0x4001 | legacyFuzzEnd);
    ZTX::CRunningCheck check;
    check.Add(bytes.constData(), std::uint32_t(bytes.size()));
    return bytes + check.TrailerBytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1 || size > 1 << 15)
        return 0;
    const std::uint16_t group = legacyFuzzGroups[data[0] % legacyFuzzGroups.size()];
    const QByteArray file = legacyFuzzDocument(group, legacyFuzzRecords(data + 1, size - 1));

    LegacyFuzzBacking backing;
    backing.fileSize = std::uint32_t(file.size());
    kvx::test::RichTextDouble richText;
    kvx::test::ChartAppDouble app;
    app.backing = &backing;
    app.richText = &richText;
    kvx::test::BytesSource source(file);
    kvx::XProject *out = nullptr;
    const int result = XOpenProject(&out, &app, &source, -1, nullptr);
    const bool known = result == kvx::prOk || result == kvx::prStopped ||
                       result == kvx::prBrokenRecords || result == kvx::prReadFailed;
    if (!known || bool(out) != (result == kvx::prOk))
        std::abort();
    if (out) {
        auto *project = dynamic_cast<kvx::CProject *>(out->AsDataUnknown());
        if (project)
            project->ClearHistory(true, true);
        out->Release();
    }
    return 0;
}
