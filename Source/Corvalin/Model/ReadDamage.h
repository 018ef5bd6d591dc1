#pragma once

// CReadDamage: what a read of a stored file passed over as damaged while it still answered
// success. Stored files may carry such damage and must keep opening (a wrong check trailer, a
// group the bytes end inside), so the read does not fail on it; it records each kind with a
// count, and the project keeps the record of its last read (CFileInfoSource::ReadDamage, the
// entry point XGetReadDamage), so that the program can tell the user before it saves anything
// over the file. A read that fails because the file's record structure breaks (a record cut
// short, an end that closes no group) records the place where it broke, so that the program
// can say where the file is damaged (the entry point XOpenProjectTellingDamage).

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

/// The record where a read found the structure broken.
struct CRecordBreak
{
    /// The record's tag word; -1 when the bytes end inside it.
    int tag = -1;
    /// The record's first byte, counted from the start of the file; -1 for no break.
    long offset = -1;

    bool operator==(const CRecordBreak &) const = default;
};

class CReadDamage
{
public:
    /// Adds `count` (at least 1) of `kind`.
    void Note(EReadDamage kind, int count = 1);
    /// How many of `kind` were recorded; 0 when none.
    int Count(EReadDamage kind) const { return m_counts[std::size_t(kind)]; }
    bool Has(EReadDamage kind) const { return Count(kind) > 0; }
    /// Notes that the structure broke at the record with `tag` (-1: the bytes end inside its
    /// tag word) starting at byte `offset` (at least 0); the first break noted stays.
    void NoteBreak(int tag, long offset);
    /// Whether a break was noted (the read then failed).
    bool Broken() const { return m_break.offset >= 0; }
    /// The break noted; its offset is -1 when none was.
    const CRecordBreak &Break() const { return m_break; }
    /// Whether any damage was recorded, a break included: false for a clean read.
    bool Any() const;
    void Clear() { *this = CReadDamage(); }
    /// Adds every count of `other`, and its break when this record has none.
    void Merge(const CReadDamage &other);
    /// The kinds recorded, "name xcount" joined by ", ", then "broken at record 0xTTTT, byte
    /// N" (tag "none" when the bytes end inside it); empty for a clean read.
    std::string Describe() const;

    bool operator==(const CReadDamage &) const = default;

private:
    std::array<int, readDamageKindCount> m_counts = {};
    CRecordBreak m_break;
};

} // namespace kvx
