#include "Corvalin/Tracking/UndoKeeperConvert.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Undo/Doing.h"
#include "Corvalin/Undo/ZtStreamManager.h"

#include <climits>
#include <cstring>

namespace kvx {

namespace undo_keeper_convert {

constexpr int pointerFieldSize = static_cast<int>(sizeof(CDataUnknown *));
constexpr int unidFieldSize = static_cast<int>(Unid::storedSize);

int runConversion(CUndoKeeper::CConverterBase &converter, const unsigned char *records, int length,
                  QByteArray &out)
{
    out.clear();
    if (!records || length < 1 || !converter.Usable())
        return 0;
    if (!CDoing::ConvertRecords(converter, records, length) || !converter.Usable())
        return 0;
    out = converter.TakeOutput();
    return static_cast<int>(out.size());
}

} // namespace undo_keeper_convert

void CUndoKeeper::CStandardGetData::ObjectToUnid(CDataUnknown *object, Unid &out)
{
    m_keeper.RememberObject(object, out);
}

CDataUnknown *CUndoKeeper::CStandardGetData::UnidToObject(const Unid &unid)
{
    return m_keeper.FindObject(unid, true);
}

void CUndoKeeper::CGenerateGetData::ObjectToUnid(CDataUnknown *object, Unid &out)
{
    out = Unid();
    if (object && m_map)
        object = m_map(object);
    if (!object)
        return;
    MakeUnid(object, out);
    if (!out.IsNone())
        m_table.try_emplace(out, object);
}

bool CUndoKeeper::CGenerateGetData::WriteIdTable(QByteArray &out) const
{
    out.clear();
    if (m_table.empty())
        return false;
    out.resize(static_cast<qsizetype>(m_table.size()) * tableEntrySize);
    auto *at = reinterpret_cast<unsigned char *>(out.data());
    for (const auto &[unid, object] : m_table) {
        unid.Store(at);
        // The address is compared with objects a keeper holds, never followed.
        const CDataUnknown *address = object.Get();
        std::memcpy(at + Unid::storedSize, &address, sizeof address);
        at += tableEntrySize;
    }
    return true;
}

CUndoKeeper::CConverterBase::CConverterBase(IGetData &data, nmStream::IZtStream *output)
    : m_data(data)
{
    if (output && output->GetLength() == 0 && output->AddRef() != 0)
        m_output = nmStream::CStreamHold(output);
    else
        m_output = nmStream::AcquirePooledStream();
}

int CUndoKeeper::CConverterBase::Write(const void *bytes, int length)
{
    if (!m_output || length < 0 || m_failed)
        return 0;
    std::uint32_t written = 0;
    if (m_output->Write(bytes, static_cast<std::uint32_t>(length), &written) != nmStream::S_OK ||
        written != static_cast<std::uint32_t>(length) || m_output->GetLength() > INT32_MAX) {
        m_failed = true;
        return 0;
    }
    return length;
}

QByteArray CUndoKeeper::CConverterBase::TakeOutput()
{
    QByteArray out;
    if (!Usable())
        return out;
    out.resize(static_cast<qsizetype>(m_output->GetLength()));
    std::uint32_t read = 0;
    m_output->Read(out.data(), static_cast<std::uint32_t>(out.size()), &read);
    out.resize(static_cast<qsizetype>(read));
    return out;
}

int CUndoKeeper::CPdu2Unid::GetFieldSize(int side)
{
    return side == 0   ? undo_keeper_convert::pointerFieldSize
           : side == 1 ? undo_keeper_convert::unidFieldSize
                       : -1;
}

bool CUndoKeeper::CPdu2Unid::ConvertField(const unsigned char *source, unsigned char *target)
{
    CDataUnknown *object = nullptr;
    std::memcpy(&object, source, sizeof object);
    Unid unid;
    m_data.ObjectToUnid(object, unid);
    unid.Store(target);
    return true;
}

int CUndoKeeper::CUnid2Pdu::GetFieldSize(int side)
{
    return side == 0   ? undo_keeper_convert::unidFieldSize
           : side == 1 ? undo_keeper_convert::pointerFieldSize
                       : -1;
}

bool CUndoKeeper::CUnid2Pdu::ConvertField(const unsigned char *source, unsigned char *target)
{
    CDataUnknown *object = m_data.UnidToObject(Unid::Read(source));
    std::memcpy(target, &object, sizeof object);
    return true;
}

int ConvertToUnids(const unsigned char *records, int length, QByteArray &out,
                   CUndoKeeper::IGetData &data)
{
    CUndoKeeper::CPdu2Unid converter(data);
    return undo_keeper_convert::runConversion(converter, records, length, out);
}

int ConvertToPointers(const unsigned char *records, int length, QByteArray &out,
                      CUndoKeeper::IGetData &data)
{
    CUndoKeeper::CUnid2Pdu converter(data);
    return undo_keeper_convert::runConversion(converter, records, length, out);
}

} // namespace kvx
