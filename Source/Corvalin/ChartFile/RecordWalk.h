#pragma once

// ZTX::WalkRecordStream: the one walk over a chart record stream that every reader shares.
// - Shorter than the magic and a trailer (18 bytes) it is no chart stream.
// - The last 14 bytes are the check trailer when their tag's low twelve bits are 0x0FFF and
//   their length word is 10; they are cut off. When the trailer's count equals the length
//   before it, the sum and the rotating XOR are computed again over those bytes (the walk
//   goes on whether they agree or not: the check only tells of damage).
// - After the four magic bytes, record by record: a group start pushes its end tag, a group
//   end must match the top (0x6020 is also taken while 0x6016 is the top, and pops nothing);
//   a data record needs its length word and its data within the bytes left. Any other end
//   or a cut record makes the stream unreadable.
// - When the outermost group was 0x4001 and its end empties the stack, the walk ends there:
//   what follows (the description) is no record for a reader.
// - Groups still open when the bytes run out are closed silently.
// The walk reads only inside the given bytes, whatever they hold.

#include <cstdint>

namespace ZTX {

struct CStreamRecord
{
    std::uint16_t tag = 0;
    bool group = false;         ///< a group marker (no length, no data)
    const char *data = nullptr; ///< a data record's bytes
    std::uint16_t length = 0;
    int depth = 0; ///< groups open around the record (a group's own markers stand outside it)
    long offset = 0; ///< of the tag word in the stream
};

class IRecordVisitor
{
public:
    virtual void OnRecord(const CStreamRecord &record) = 0;

protected:
    ~IRecordVisitor() = default;
};

enum class EWalkStatus {
    NotAChartStream, ///< shorter than 18 bytes
    Unreadable,      ///< a cut record or a group end that matches nothing
    Walked,
};

struct CWalkResult
{
    EWalkStatus status = EWalkStatus::NotAChartStream;
    bool magic = false;        ///< the stream begins with "UOCF"
    bool trailer = false;      ///< the last 14 bytes were a trailer and were cut off
    bool countMatches = false; ///< the trailer's count is the length before it
    bool checkAgrees = false;  ///< count, sum and XOR all agree with the bytes
    std::uint16_t sum = 0;     ///< the trailer's, as stored
    std::uint16_t rotatingXor = 0;
    std::uint32_t count = 0;
    long records = 0;             ///< data records and markers met
    bool endedAtDocument = false; ///< the walk stopped at the end of group 0x4001
    long end = 0;                 ///< the offset where the walk stopped
    int closedSilently = 0;       ///< groups still open when the bytes ran out
};

/// Walks `size` bytes, telling `visitor` (may be null) of every record in order.
CWalkResult WalkRecordStream(const char *bytes, long size, IRecordVisitor *visitor);

} // namespace ZTX
