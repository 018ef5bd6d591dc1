#pragma once
// Stands for structured storage (IStorage, IStream, StgCreateDocfile): a tree of named
// storages and streams. Storages live in memory while they are used; a whole tree is
// written to a fresh compound file and read back from one through libgsf (which can
// only write new files, so a changed tree is always written whole).
//
// What callers rely on:
// - results are HRESULT values (`HResult`), S_OK on success;
// - element names are at most 31 UTF-16 units and contain none of / \ : ! nor a zero (longer or
//   such names give STG_E_INVALIDNAME, as the compound-file format allows no more); a file
//   whose directory holds such a name, or one name twice in a storage, is refused on reading;
// - a stream is opened exclusively: while a `Stream` of an element is alive, a second
//   open of the same element gives STG_E_ACCESSDENIED;
// - a stream keeps its bytes alive after its element was destroyed, so a reader never
//   sees freed memory.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>

namespace zt::platform {

using HResult = int32_t;

constexpr HResult S_OK = 0;
constexpr HResult E_FAIL = static_cast<HResult>(0x80004005);
constexpr HResult STG_E_FILENOTFOUND = static_cast<HResult>(0x80030002);
constexpr HResult STG_E_ACCESSDENIED = static_cast<HResult>(0x80030005);
constexpr HResult STG_E_WRITEFAULT = static_cast<HResult>(0x8003001D);
constexpr HResult STG_E_READFAULT = static_cast<HResult>(0x8003001E);
constexpr HResult STG_E_FILEALREADYEXISTS = static_cast<HResult>(0x80030050);
constexpr HResult STG_E_INVALIDNAME = static_cast<HResult>(0x800300FC);

inline bool succeeded(HResult hr)
{
    return hr >= 0;
}

/// Longest element name the compound-file format stores.
constexpr int MaxElementNameLength = 31;

/// A byte stream with a seek position (stands for IStream). Destroying it closes it.
class Stream
{
public:
    virtual ~Stream() = default;

    /// Reads up to `count` bytes at the position; the number read (0 at the end), or -1.
    virtual qint64 read(char *data, qint64 count) = 0;
    /// Writes at the position, growing the stream; the number written, or -1 when the
    /// stream is read-only.
    virtual qint64 write(const char *data, qint64 count) = 0;
    virtual bool seek(qint64 position) = 0;
    virtual qint64 position() const = 0;
    virtual qint64 size() const = 0;
    virtual bool isWritable() const = 0;

    qint64 write(const QByteArray &bytes) { return write(bytes.constData(), bytes.size()); }
    /// Everything from the position to the end.
    QByteArray readAll();
    /// Copies everything from `source`'s position to its end onto this stream's
    /// position; false on a read or write failure.
    bool copyFrom(Stream &source);
};

/// A free-standing stream over a byte array (stands for CreateStreamOnHGlobal and the
/// class library's in-memory stream file).
class MemoryStream final : public Stream
{
public:
    MemoryStream() = default;
    explicit MemoryStream(QByteArray bytes);

    qint64 read(char *data, qint64 count) override;
    qint64 write(const char *data, qint64 count) override;
    bool seek(qint64 position) override;
    qint64 position() const override { return m_position; }
    qint64 size() const override { return m_bytes.size(); }
    bool isWritable() const override { return true; }

    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    qint64 m_position = 0;
};

struct StorageNode;

enum class StreamMode { Read, ReadWrite };

/// A storage: named streams and sub-storages (stands for IStorage). Copies of a
/// `Storage` are handles to the same tree.
class Storage
{
public:
    /// A new, empty root storage held in memory.
    static Storage createTemporary();

    /// Reads a whole compound file; `result` (when given) receives the HRESULT.
    /// A file that is missing or not a compound file gives an invalid storage.
    static Storage loadFromFile(const QString &path, HResult *result = nullptr);

    Storage();
    ~Storage();
    Storage(const Storage &);
    Storage &operator=(const Storage &);

    bool isValid() const { return m_node != nullptr; }

    /// Creates an empty stream, replacing a stream of that name that is not open.
    /// The stream comes back open for reading and writing.
    HResult createStream(const QString &name, std::unique_ptr<Stream> &stream);
    /// Opens an existing stream exclusively.
    HResult openStream(const QString &name, StreamMode mode, std::unique_ptr<Stream> &stream);
    /// Creates a sub-storage (fails with STG_E_FILEALREADYEXISTS when the name is taken).
    HResult createStorage(const QString &name, Storage &storage);
    HResult openStorage(const QString &name, Storage &storage) const;
    /// Removes a stream or a sub-storage with everything below it.
    HResult destroyElement(const QString &name);

    /// Names of the streams, in name order.
    QStringList streamNames() const;
    /// Names of the sub-storages, in name order.
    QStringList storageNames() const;

    /// Writes the tree below this storage as a new compound file at `path` (written
    /// beside it first, then renamed over it, so a failure leaves the old file intact).
    HResult saveToFile(const QString &path) const;

    /// Whether `name` is acceptable as an element name.
    static bool isValidName(const QString &name);

private:
    explicit Storage(std::shared_ptr<StorageNode> node);
    std::shared_ptr<StorageNode> m_node;
};

} // namespace zt::platform
