#pragma once
// The calls the decoding of an object stream makes on its storage (BeginObject, WriteField,
// EndObject), kept in order with copies of their values, and played again into another
// storage: what a load storage costs with no bytes to decode and nothing to expand.

#include "Corvalin/Copy/MarkPass.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvx::bench {

class CRecordedCalls final : public XStorage
{
public:
    CRecordedCalls() = default;
    CRecordedCalls(const CRecordedCalls &) = delete;
    CRecordedCalls &operator=(const CRecordedCalls &) = delete;

    /// Decodes the object stream of `viewerFile` (a viewer file, its payload plain or
    /// compressed, as the viewer reader takes it) into this recording, which is emptied
    /// first; the reader's result (0 for a whole stream).
    int Record(const QByteArray &viewerFile);
    /// The version of the data the file says it holds (what its reader told its storage).
    std::int32_t FileVersion() const { return m_fileVersion; }

    /// Plays every recorded call, in order, into `storage`.
    void PlayInto(XStorage &storage) const;
    std::size_t Calls() const { return m_calls.size(); }
    /// The bytes the values' copies take.
    std::size_t ValueBytes() const { return m_values.size() * sizeof(std::uint64_t); }

    // XStorage
    bool BeginObject(int classId, int id, bool nested) override;
    void WriteField(int tag, const void *data, int count) override;
    void EndObject(int classId, int id, bool nested) override;

private:
    enum class EKind : std::uint8_t { Begin, Field, End };
    struct Call
    {
        std::int64_t value; ///< a field's value: its first word in m_values, -1 for none
        std::int32_t first; ///< the class id, or the field's tag
        std::int32_t second; ///< the object id, or the field's count
        EKind kind;
        bool nested;
    };

    std::vector<Call> m_calls;
    /// The values, each from a word of its own and followed by a word of zeros (a text's
    /// terminator, and what an empty value points at).
    std::vector<std::uint64_t> m_values;
    std::int32_t m_fileVersion = 0;
};

} // namespace kvx::bench
