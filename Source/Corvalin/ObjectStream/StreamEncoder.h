#pragma once

// QY5::CStreamEncoder: the byte coding of object-stream records (StreamCoding.h) into a sink,
// gathered into blocks of about 32 KiB. The first failure sticks: a write the sink refuses
// gives 105, a value without a var-int form 180; every later call then writes nothing.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace QY5 {

class IStreamSink;

class CStreamEncoder final
{
public:
    static constexpr int errorUncodable = 180;

    explicit CStreamEncoder(IStreamSink *sink);
    CStreamEncoder(const CStreamEncoder &) = delete;
    CStreamEncoder &operator=(const CStreamEncoder &) = delete;

    /// The class id and object id that open a record.
    void BeginRecord(std::int64_t classId, std::int64_t id);
    /// One property as the model reports it (tag -1 ends the properties). A wide text (type
    /// 3, count 0: up to its terminator) whose units all fit in one byte becomes narrow text.
    void Property(int tag, const void *data, int count);
    /// The close marker of a record.
    void EndRecord();
    /// Hands what is gathered to the sink.
    void Flush();

    /// Starts keeping what is coded from here on (a record and its children, say).
    void BeginKeeping();
    /// What was coded since BeginKeeping, into `kept`; false (nothing kept) when a block was
    /// handed on in between or a failure came.
    bool EndKeeping(std::string &kept);
    /// Codes `bytes` kept by EndKeeping again, as they were.
    void PutKept(const std::string &bytes) { putBytes(bytes.data(), bytes.size()); }

    int Error() const { return m_error; }
    void SetError(int error)
    {
        if (m_error == 0)
            m_error = error;
    }

private:
    void put(std::int64_t value);
    /// The var-int without the error check before it and without handing a full block on.
    void putUnchecked(std::int64_t value);
    void putBytes(const void *data, std::size_t length);
    /// The units of a text that all fit in one byte, one byte a unit.
    void putNarrow(const char16_t *text, std::size_t length);
    /// A text of `length` units (more than none) under `tag` as narrow text when every unit
    /// fits in one byte; false (nothing written) otherwise.
    bool putNarrowText(int tag, const char16_t *text, std::size_t length);

    IStreamSink *m_sink;
    int m_error = 0;
    /// What is gathered: `m_used` bytes of a block of twice the flushing size, so that a var-int
    /// or a value shorter than a block always fits behind what is there.
    std::unique_ptr<char[]> m_pending;
    std::size_t m_used = 0;
    /// The blocks handed on so far, and where keeping began (in the block, at that count).
    std::uint64_t m_flushes = 0;
    std::size_t m_keptFrom = 0;
    std::uint64_t m_keptFlushes = 0;
    std::string m_narrow;
};

} // namespace QY5
