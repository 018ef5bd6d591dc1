#pragma once

// The conversion machinery of the undo keeper: where identities come from and go to
// (IGetData and its two kinds), and the record-buffer converters between object pointers
// (PDU) and identities (UNID). The converters write into a pooled growable stream, so no
// output can overrun its buffer whatever the input.

#include "Corvalin/Tracking/UndoKeeper.h"
#include "Corvalin/Undo/UndoBuf.h"
#include "Corvalin/Undo/ZtStream.h"

namespace kvx {

class CUndoKeeper::IGetData
{
public:
    virtual ~IGetData() = default;
    virtual void ObjectToUnid(CDataUnknown *object, Unid &out) = 0;
    virtual CDataUnknown *UnidToObject(const Unid &unid) = 0;
};

/// Over one keeper: identities are entered in its table, and found through it.
class CUndoKeeper::CStandardGetData final : public IGetData
{
public:
    explicit CStandardGetData(CUndoKeeper &keeper)
        : m_keeper(keeper)
    {}
    void ObjectToUnid(CDataUnknown *object, Unid &out) override;
    CDataUnknown *UnidToObject(const Unid &unid) override;

private:
    CUndoKeeper &m_keeper;
};

/// Its own table of every object met, each mapped first through an optional callback; finds
/// nothing.
class CUndoKeeper::CGenerateGetData final : public IGetData
{
public:
    explicit CGenerateGetData(MapObjectFn map = nullptr)
        : m_map(std::move(map))
    {}
    void ObjectToUnid(CDataUnknown *object, Unid &out) override;
    CDataUnknown *UnidToObject(const Unid &) override { return nullptr; }
    /// The table in flat form; whether it held entries.
    bool WriteIdTable(QByteArray &out) const;
    IdTable &Table() { return m_table; }

private:
    MapObjectFn m_map;
    IdTable m_table;
};

class CUndoKeeper::CConverterBase : public IBufObjConverter
{
public:
    /// Writes into `output` when one is given (it must be empty), else into a stream of the
    /// thread's pool.
    explicit CConverterBase(IGetData &data, nmStream::IZtStream *output = nullptr);
    int Write(const void *bytes, int length) override;
    /// Whether the output stream could be had (and every write was taken).
    bool Usable() const { return m_output && !m_failed; }
    /// The output, read out of the stream in one piece.
    QByteArray TakeOutput();

protected:
    IGetData &m_data;

private:
    nmStream::CStreamHold m_output;
    bool m_failed = false;
};

class CUndoKeeper::CPdu2Unid final : public CConverterBase
{
public:
    using CConverterBase::CConverterBase;
    int GetFieldSize(int side) override;
    bool ConvertField(const unsigned char *source, unsigned char *target) override;
};

class CUndoKeeper::CUnid2Pdu final : public CConverterBase
{
public:
    using CConverterBase::CConverterBase;
    int GetFieldSize(int side) override;
    bool ConvertField(const unsigned char *source, unsigned char *target) override;
};

} // namespace kvx
