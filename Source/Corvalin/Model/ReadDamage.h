#pragma once

// CReadDamage: what a read of a stored file passed over as damaged while it still answered
// success. Stored files may carry such damage and must keep opening (a wrong check trailer, a
// group the bytes end inside), so the read does not fail on it; it records each kind with a
// count, and the project keeps the record of its last read (CFileInfoSource::ReadDamage, the
// entry point XGetReadDamage), so that the program can tell the user before it saves anything
// over the file.

#include <array>
#include <cstdint>
#include <string>

namespace kvx {

/// The kinds of damage a read records; readDamageKinds describes each.
enum class EReadDamage : std::uint8_t {
    TrailerMissing,  ///< the stream ends without the check trailer its writer always writes
    TrailerWrong,    ///< the trailer's byte count, sum or rotating XOR disagree with the bytes
    GroupNotClosed,  ///< the bytes ended inside a group (one count per group left open)
    RecordsSkipped,  ///< records after the end of the document that no reader looks at
};

inline constexpr int readDamageKindCount = 4;

struct CReadDamageKind
{
    EReadDamage kind;
    const char *name; ///< a short name for logs and tests
    const char *text; ///< what the user is told
};

/// One row per kind, in the order of EReadDamage.
inline constexpr std::array<CReadDamageKind, readDamageKindCount> readDamageKinds = {{
    {EReadDamage::TrailerMissing, "trailer missing",
     "The file ends without its check data: it may have been cut short."},
    {EReadDamage::TrailerWrong, "trailer wrong",
     "The file's check data do not match its content: it has been damaged."},
    {EReadDamage::GroupNotClosed, "group not closed",
     "The file ends inside a part of its content: the rest of it is missing."},
    {EReadDamage::RecordsSkipped, "records skipped",
     "Part of the file's content lies after its end and was not read."},
}};

class CReadDamage
{
public:
    /// Adds `count` (at least 1) of `kind`.
    void Note(EReadDamage kind, int count = 1);
    /// How many of `kind` were recorded; 0 when none.
    int Count(EReadDamage kind) const { return m_counts[std::size_t(kind)]; }
    bool Has(EReadDamage kind) const { return Count(kind) > 0; }
    /// Whether any damage was recorded: false for a clean read.
    bool Any() const;
    void Clear() { m_counts = {}; }
    /// Adds every count of `other`.
    void Merge(const CReadDamage &other);
    /// The kinds recorded, "name xcount" joined by ", "; empty for a clean read.
    std::string Describe() const;

    bool operator==(const CReadDamage &) const = default;

private:
    std::array<int, readDamageKindCount> m_counts = {};
};

} // namespace kvx
