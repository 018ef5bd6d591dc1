#pragma once

// The small types through which change tracking reads and rewrites the record buffers of a
// doing (CDoing): a plain shared byte block, the key and value of the map of changed members,
// and the interface that replaces the object pointers of a buffer by another fixed-size form
// (used to keep undo buffers by unique id instead of by pointer).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace kvx {

class CDataUnknown;

/// A plain block of bytes on the C heap; no block at all when the size is below 1. It is shared
/// through a shared pointer and freed with its last holder.
class CUndoBuf
{
public:
    /// A block of `size` zero bytes.
    explicit CUndoBuf(int size);
    /// A copy of `size` bytes from `data` (zero bytes when `data` is null).
    CUndoBuf(const void *data, int size);
    ~CUndoBuf();
    CUndoBuf(const CUndoBuf &) = delete;
    CUndoBuf &operator=(const CUndoBuf &) = delete;

    int Size() const { return m_size; }
    unsigned char *Data() { return m_data; }
    const unsigned char *Data() const { return m_data; }

private:
    int m_size = 0;
    unsigned char *m_data = nullptr;
};

/// Key of one changed member in a map of changes: the member's tag (or a life record's code),
/// the object, and the kind of record that named it (drkValue, drkReference, drkLife).
/// Ordered by tag, then object, then kind.
struct CPduAidData
{
    int tag = 0;
    CDataUnknown *object = nullptr;
    std::uint32_t kind = 0;

    friend bool operator==(const CPduAidData &a, const CPduAidData &b)
    {
        return a.tag == b.tag && a.object == b.object && a.kind == b.kind;
    }
    friend bool operator<(const CPduAidData &a, const CPduAidData &b)
    {
        if (a.tag != b.tag)
            return a.tag < b.tag;
        if (a.object != b.object)
            return std::less<CDataUnknown *>()(a.object, b.object);
        return a.kind < b.kind;
    }
};

/// The data of one changed member: its value before and after (each null when not collected).
/// A value record gives its data bytes (without the count), a reference record the bytes of
/// the referenced object pointer.
struct SMemberChanges
{
    std::shared_ptr<CUndoBuf> oldData;
    std::shared_ptr<CUndoBuf> newData;
};

using ChangedValues = std::map<CPduAidData, SMemberChanges>;

/// Receives a record buffer while it is rewritten with object pointers in another fixed-size
/// form (CDoing::ConvertRecords). Everything but the object fields is handed to Write as it
/// stands; each object field goes through ConvertField.
class IBufObjConverter
{
public:
    virtual ~IBufObjConverter() = default;
    /// Bytes of one object field on the source (side 0) or target (side 1) side; -1 for any
    /// other side.
    virtual int GetFieldSize(int side) = 0;
    /// Fills `target` (target size) from the `source` field (source size); false refuses the
    /// field and ends the conversion.
    virtual bool ConvertField(const unsigned char *source, unsigned char *target) = 0;
    /// Appends `length` bytes to the output; answers how many were taken.
    virtual int Write(const void *bytes, int length) = 0;
};

} // namespace kvx
