#pragma once

// CDoing: the changes of one undo step. While the step is open the project's factory appends
// one record per elementary change (a member value, a reference, an object created or deleted,
// a custom action); once the step is closed the doing can be played backwards (undo), forwards
// (redo) and finally freed. The records sit one after the other in chunks of bytes, each
// followed by its own length, so they can be walked in both directions without an index.
//
// The doing holds its records in a dense form of its own (DoingRecord_p.h: a one-byte head,
// var-ints for tags, counts and lengths, a creation or a deletion in 10 bytes); the stored form
// below is made from it on demand (CopyBytes, ConvertRecords) and taken back (InitFromBuffer),
// byte for byte. Stored record layout (machine byte order, nothing aligned):
//   header word (kind << 8 | flags: 1 old present, 2 new present), object pointer, then
//   value:     tag; [count] old data; [count] new data
//   reference: tag; old object pointer; new object pointer
//   life:      code (-36 created, -20 deleted, -52 rule link); for -52 the linked object and a
//              32-bit state
//   action:    context word; function address; data (pointer-sized)
//   and finally the record's total length as a 32-bit word.
// Every object pointer in a record holds one counted reference, except the project's, so that
// a project's own history never keeps it alive.

#include "Corvalin/Undo/UndoBuf.h"
#include "Smorvale/Model/XPtr.h"
#include "Smorvale/Model/XVariant.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kvx {

class CDataUnknown;
class CDoing;

// Record kinds (bits 8 to 15 of a record's header word) and flags (bits 0 to 7).
inline constexpr std::uint32_t drkValue = 256;
inline constexpr std::uint32_t drkReference = 512;
inline constexpr std::uint32_t drkLife = 768;
inline constexpr std::uint32_t drkAction = 1024;
inline constexpr std::uint32_t drfOld = 1; ///< the old state is present
inline constexpr std::uint32_t drfNew = 2; ///< the new state is present

/// Codes of life records (and the structural tags of the same numbers).
enum ELifeCode : int {
    lcCreated = -36,
    lcDeleted = -20,
    lcRuleLink = -52,
};

/// Modes of CDoing::Execute.
enum EDoingMode : int {
    dmFree = 0,
    dmUndo = 1,
    dmRedo = 2,
};

/// The function of an action record. It is called with code 1024 when the record is made (its
/// answer is the data word the record keeps), then with 2 on redo, 1 on undo and 0 when the
/// doing is freed.
using DoingActionFn = std::intptr_t (*)(int code, CDataUnknown *object, std::int32_t context,
                                        std::intptr_t data);

/// Writes the record an object put off while the step ran (CDoing::Defer): called with the
/// doing when it is sealed, or with null when the doing is freed before (nothing to write).
using DoingDeferredFn = void (*)(CDataUnknown *object, CDoing *doing);

/// Receives the changes a doing holds (XChDoing::EnumChanges).
class XDoingVisitor
{
public:
    virtual void OnMemberChanged(CDataUnknown *object, int tag) = 0;
    virtual void OnObjectLife(CDataUnknown *object, bool created) = 0;

protected:
    ~XDoingVisitor() = default;
};

/// Receives every object pointer of a buffer (CDoing::EnumObjects). Roles: 1 the record's own
/// object, 2 a new reference, 4 an old reference or a linked object.
class IBufObjEnumer
{
public:
    virtual ~IBufObjEnumer() = default;
    /// ANDed with each record's header word; records sharing no bit are skipped.
    virtual std::uint32_t GetMask() = 0;
    /// Answers whether the walk goes on.
    virtual bool Visit(CDataUnknown **slot, int tagOrCode, std::uint32_t kind, int role) = 0;
};

class XChDoing : public virtual XObj
{
public:
    virtual const char16_t *GetName() = 0;
    virtual const char16_t *GetDescription() = 0;
    virtual void EnumChanges(XDoingVisitor &visitor) = 0;
};

class CDoing final : public XChDoing, public CObj
{
public:
    CDoing();
    ~CDoing() override;

    // XChDoing
    const char16_t *GetName() override;
    const char16_t *GetDescription() override;
    void EnumChanges(XDoingVisitor &visitor) override;

    void SetTexts(const QString &name, const QString &description);

    // Recording (only while the doing records). Objects are counted as they are written.
    /// A member change. `oldData`/`newData` null leave that side out; counts are element
    /// counts (for the counted types), ignored for the others.
    void RecordValue(CDataUnknown *object, int tag, const void *oldData, int oldCount,
                     const void *newData, int newCount);
    /// A reference change; `flags` says which of old and new are present.
    void RecordReference(CDataUnknown *object, int tag, CDataUnknown *oldRef, CDataUnknown *newRef,
                         std::uint32_t flags = drfOld | drfNew);
    /// Creation (-36) or deletion (-20) of `object`.
    void RecordLife(CDataUnknown *object, int code);
    /// A rule link of `linked` under `holder` with its state (1 linked, 0 unlinked).
    void RecordRuleLink(CDataUnknown *holder, CDataUnknown *linked, std::int32_t state);
    /// A custom action; `fn` is called with code 1024 first and its answer is kept as data.
    void RecordAction(CDataUnknown *object, std::int32_t context, DoingActionFn fn,
                      std::intptr_t data);
    /// The first computed number of (object, tag) in this step; later ones are ignored.
    void RecordComputed(CDataUnknown *object, int tag, std::int32_t status, double value,
                        double auxiliary);
    /// The same for a doing already in the history: a value computed after the step ended
    /// joins it, unless the doing holds one for (object, tag) already.
    void RememberComputed(CDataUnknown *object, int tag, std::int32_t status, double value,
                          double auxiliary);

    /// `object` writes a record of its own when the doing is sealed, through `fn` (held until
    /// then): an object made in the step may gather what it would record change by change into
    /// one record. Each object is put off once; nothing is put off once sealed.
    void Defer(CDataUnknown *object, DoingDeferredFn fn);

    /// Ends the recording: the records put off are written, then the records become the
    /// doing's buffer. True when it holds any.
    bool Seal();
    /// Takes the records of `later`, a sealed doing of the step that followed this sealed one,
    /// after its own: played back, the two are one step. The values computed first stay the
    /// ones undo restores. `later` is left empty. False (nothing taken) unless both are sealed
    /// and distinct.
    bool Absorb(CDoing &later);
    bool IsSealed() const { return m_sealed; }
    bool HasRecords() const
    {
        return ByteCount() != 0 || !m_computed.empty() || !m_deferred.empty();
    }
    /// Size of the records in their stored form (what CopyBytes gives).
    std::size_t ByteCount() const { return m_storedBytes; }
    /// Bytes the records take as the doing holds them.
    std::size_t HeldBytes() const;
    /// The records in their stored form in one piece, oldest record first.
    std::vector<unsigned char> CopyBytes() const;

    /// Plays the doing: dmRedo forwards, dmUndo backwards, dmFree releases everything it holds
    /// and leaves it empty.
    void Execute(int mode);

    /// Takes `length` record bytes as the sealed buffer of an empty doing and counts the objects
    /// they name. False (doing unchanged) for no bytes, a length below 1, a doing that already
    /// holds records, or bytes that are not a well-formed record sequence.
    static bool InitFromBuffer(CDoing *doing, const unsigned char *bytes, int length);
    /// Visits the object pointers of the doing's records, newest record first.
    static void EnumObjects(CDoing *doing, IBufObjEnumer &enumer);

    using IBufObjConverter = kvx::IBufObjConverter;
    /// Collects the members the doing changed, newest record first, into `changes`: one entry
    /// per (tag, object, record kind) of every value, reference and life record whose flags
    /// share a bit with `mask`. Mask bit 1 collects the old data, which ends as that of the
    /// member's oldest record (the value before the step); bit 2 the new data, which is that of
    /// its newest record (the value after it). A life record only makes its entry; action
    /// records are left out. False for a doing without records.
    static bool GetChangedValues(CDoing *doing, ChangedValues &changes, std::uint32_t mask);
    /// Rewrites a record buffer through `converter`, whose object fields are GetFieldSize(0)
    /// bytes wide in `bytes` and become GetFieldSize(1) bytes wide: the record's own object,
    /// the references of reference records and the linked object of a rule link. Each trailing
    /// length grows by the size difference of the fields converted. The records come out in
    /// reverse order, so converting the output back gives the first order again. False, with
    /// nothing written, for no bytes, a length below 1, field sizes below 1 or bytes that are
    /// not a well-formed record sequence of that field size; false as well when the converter
    /// refuses a field or takes fewer bytes than it is given.
    static bool ConvertRecords(IBufObjConverter &converter, const unsigned char *bytes, int length);
    /// The same for the doing's own buffer (object pointers as source fields).
    static bool ConvertRecords(CDoing *doing, IBufObjConverter &converter);
    /// Whether `bytes` are a well-formed record sequence with object fields `fieldSize` bytes
    /// wide and no action record (whose function is named by address): the check a stored
    /// form read from outside passes before it is converted back to pointers.
    static bool CheckStoredRecords(const unsigned char *bytes, int length, int fieldSize);

private:
    struct Computed
    {
        CDataUnknown *object;
        std::vector<std::pair<int, XVariant>> values;
    };

    /// A block of records; `size` bytes of `capacity` are in use.
    struct Chunk
    {
        std::unique_ptr<unsigned char[]> bytes;
        std::size_t size = 0;
        std::size_t capacity = 0;
    };

    /// Writes (or, with null, forgets) the records put off, in the order they were put off.
    void settleDeferred(CDoing *into);

    // Defined here: DoingConvert.cpp writes through it too, whatever unity batch it lands in.
    template <typename T> void put(const T &value) { putBytes(&value, sizeof(T)); }
    void putBytes(const void *bytes, std::size_t size);
    void putVarint(std::uint64_t value);
    /// Room for `size` more bytes of the record being written, in the last chunk.
    void reserve(std::size_t size);
    void beginRecord();
    /// Writes one side of a value record; answers its bytes in the stored form.
    std::size_t putData(int tag, const void *data, int count);
    /// Ends the record begun with its trailing length; `storedLength` is its stored form's.
    void endRecord(std::size_t storedLength);
    /// Appends the records of `bytes` (the stored form) as held records; false, with nothing
    /// held, when the bytes are not a well-formed record sequence.
    bool holdStored(const unsigned char *bytes, std::size_t size);
    /// Appends the stored form of the chunk's records to `out`.
    static void appendStoredChunk(const Chunk &chunk, std::vector<unsigned char> &out);
    void replay(unsigned char *record, std::size_t length, int mode);
    /// Whether the newest record is the life record `code` of `object`.
    bool repeatsNewestLife(const CDataUnknown *object, int code) const;
    /// Calls `handle(record, length)` for every record, newest first, until it answers false;
    /// false when the bytes are not a sequence of records.
    template <typename Fn> bool walkBackwards(Fn &&handle) const;

    QString m_name;
    QString m_description;
    std::vector<Computed> m_computed;
    std::unordered_map<CDataUnknown *, std::size_t> m_computedIndex;
    std::vector<Chunk> m_chunks;
    std::vector<std::pair<CDataUnknown *, DoingDeferredFn>> m_deferred; ///< each held
    std::size_t m_recordStart = 0; ///< where the record being written starts in the last chunk
    std::size_t m_storedBytes = 0; ///< the records' bytes in their stored form
    bool m_sealed = false;
};

} // namespace kvx
