#include "Corvalin/ChartFile/RecordWalk.h"

#include "Corvalin/ChartFile/RecordCheck.h"

#include <cstring>
#include <vector>

namespace ZTX {

namespace {

std::uint16_t walkWordAt(const char *bytes, long at)
{
    return std::uint16_t(std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8);
}

std::uint32_t walkLongAt(const char *bytes, long at)
{
    return std::uint32_t(walkWordAt(bytes, at)) | std::uint32_t(walkWordAt(bytes, at + 2)) << 16;
}

constexpr std::uint16_t walkDocumentGroup = 0x4001;
constexpr std::uint16_t walkBackgroundGroupEnd = 0x6016;
constexpr std::uint16_t walkBackgroundEntryEnd = 0x6020;

} // namespace

CWalkResult WalkRecordStream(const char *bytes, long size, IRecordVisitor *visitor)
{
    CWalkResult result;
    if (!bytes || size < emptyStreamSize)
        return result;
    result.magic = std::memcmp(bytes, recordMagic, 4) == 0;
    long length = size;
    const long trailerAt = size - trailerSize;
    if ((walkWordAt(bytes, trailerAt) & 0x0FFF) == trailerTag &&
        walkWordAt(bytes, trailerAt + 2) == 10) {
        result.trailer = true;
        length = trailerAt;
        result.sum = walkWordAt(bytes, trailerAt + 6);
        result.rotatingXor = walkWordAt(bytes, trailerAt + 8);
        result.count = walkLongAt(bytes, trailerAt + 10);
        result.countMatches = result.count == std::uint32_t(length);
        if (result.countMatches) {
            CRunningCheck check;
            check.Add(bytes, std::uint32_t(length));
            result.checkAgrees =
                check.Sum() == result.sum && check.Xor() == result.rotatingXor;
        }
    }

    std::vector<std::uint16_t> open;
    bool outermostIsDocument = false;
    long at = 4;
    while (at < length) {
        if (length - at < 2) {
            result.status = EWalkStatus::Unreadable;
            result.end = at;
            return result;
        }
        CStreamRecord record;
        record.offset = at;
        record.tag = walkWordAt(bytes, at);
        at += 2;
        if (record.tag & groupBit) {
            record.group = true;
            if (!(record.tag & groupEndBit)) {
                record.depth = int(open.size());
                if (open.empty())
                    outermostIsDocument = record.tag == walkDocumentGroup;
                open.push_back(std::uint16_t(record.tag | groupEndBit));
            } else {
                if (open.empty()) {
                    result.status = EWalkStatus::Unreadable;
                    result.end = record.offset;
                    return result;
                }
                if (record.tag == open.back()) {
                    open.pop_back();
                } else if (!(record.tag == walkBackgroundEntryEnd &&
                             open.back() == walkBackgroundGroupEnd)) {
                    result.status = EWalkStatus::Unreadable;
                    result.end = record.offset;
                    return result;
                }
                record.depth = int(open.size());
            }
        } else {
            if (length - at < 2) {
                result.status = EWalkStatus::Unreadable;
                result.end = record.offset;
                return result;
            }
            record.length = walkWordAt(bytes, at);
            at += 2;
            if (length - at < long(record.length)) {
                result.status = EWalkStatus::Unreadable;
                result.end = record.offset;
                return result;
            }
            record.data = bytes + at;
            record.depth = int(open.size());
            at += record.length;
        }
        ++result.records;
        if (visitor)
            visitor->OnRecord(record);
        if (record.group && (record.tag & groupEndBit) && open.empty() && outermostIsDocument) {
            result.endedAtDocument = true;
            break;
        }
    }
    result.closedSilently = int(open.size());
    result.status = EWalkStatus::Walked;
    result.end = at;
    return result;
}

} // namespace ZTX
