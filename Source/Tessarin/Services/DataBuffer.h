#pragma once

// CDataBuffer: the growable byte buffer in which settings are kept as one byte block. A caller
// appends its values in a fixed order, stores the used bytes under a parameter (id, index) of
// the project or of a parameter store, and later loads the block and reads the values back in
// the same order. Items follow one another without tags or lengths: a wide string is its
// UTF-16 little-endian units and a zero unit, an 8-bit string its bytes and a zero byte, a
// long 4 bytes little-endian, a byte 1 byte, a block its bytes.
//
// Reading needs BeginRead after the last growth, load, copy or clear; until then every read
// answers false.

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace kvx {

class IPidMgr;
class XProject;

class CDataBuffer
{
public:
    static constexpr int initialCapacity = 1024;

    CDataBuffer();
    ~CDataBuffer();
    CDataBuffer(const CDataBuffer &) = delete;
    CDataBuffer &operator=(const CDataBuffer &) = delete;

    /// Frees the data and starts again: 1024 bytes of capacity, nothing used, no cursor.
    void Clear();
    /// Appends `size` bytes of `data` (nothing for a size of 0 or less).
    void AppendData(const void *data, int size);
    /// Appends the text and its terminating zero as UTF-16 (2 x length + 2 bytes).
    void AppendString(const QString &text);
    /// A new array (freed by the caller with delete[]) holding the used bytes, and their
    /// number; null and 0 when nothing is used.
    void CopyBuffer(unsigned char *&out, int &size) const;
    /// Replaces the content by a copy of `size` bytes; capacity and length become `size`.
    void CopyFrom(const unsigned char *data, int size);

    /// Stores the used bytes as the project's byte-block parameter (id, index), as one step;
    /// nothing when nothing is used.
    void SaveData(XProject *project, long id, long index) const;
    void SaveData(IPidMgr *store, long id, long index) const;
    /// Replaces the content by the stored block; true when one of at least one byte was loaded.
    /// Otherwise the buffer is left empty.
    bool LoadData(const XProject *project, long id, long index);
    bool LoadData(const IPidMgr *store, long id, long index);

    /// Puts the read cursor at the start of the data.
    void BeginRead();
    bool ReadString(QByteArray &out);
    bool ReadString(QString &out);
    bool ReadLong(long &out);
    bool ReadByte(unsigned char &out);
    /// Copies `size` bytes into `destination`; false (nothing copied, the cursor kept) when
    /// fewer remain.
    bool ReadData(void *destination, int size);

    int GetCapacity() const { return m_capacity; }
    int GetLength() const { return m_length; }
    const unsigned char *GetData() const { return m_data; }

private:
    void makeEmpty();
    int remaining() const;

    unsigned char *m_cursor = nullptr;
    unsigned char *m_data = nullptr;
    int m_capacity = 0;
    int m_length = 0;
};

} // namespace kvx
