#include "Corvalin/Tracking/UndoKeeper.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Tracking/ChangeMap.h"
#include "Corvalin/Tracking/UndoKeeperConvert.h"
#include "Corvalin/Undo/Doing.h"

#include <cstring>
#include <new>

namespace kvx {

namespace undo_keeper_impl {

int finishStore(QByteArray &stored, QByteArray &table, const QByteArray &converted,
                CUndoKeeper::CGenerateGetData &generator)
{
    stored.clear();
    table.clear();
    if (converted.isEmpty())
        return -1;
    generator.WriteIdTable(table);
    stored.reserve(converted.size() + 1);
    stored.append(CUndoKeeper::storedVersion);
    stored.append(converted);
    return static_cast<int>(stored.size());
}

bool firstByteIsVersion(const QByteArray &bytes)
{
    return !bytes.isEmpty() && bytes.front() == CUndoKeeper::storedVersion;
}

/// Whether every record of a rebuilt step names its own object.
class COwnObjectCheck final : public IBufObjEnumer
{
public:
    std::uint32_t GetMask() override { return drfOld | drfNew; }
    bool Visit(CDataUnknown **slot, int, std::uint32_t, int role) override
    {
        if (role == 1 && !*slot)
            complete = false;
        return complete;
    }
    bool complete = true;
};

} // namespace undo_keeper_impl

CUndoKeeper::CUndoKeeper() = default;

CUndoKeeper::~CUndoKeeper()
{
    Clear();
}

bool CUndoKeeper::TakeLive(const CSelfDestroyDoing &step, nmStream::IZtStream *scratch)
{
    if (m_step || !step || step.Get()->ByteCount() == 0)
        return false;
    QByteArray stored;
    QByteArray table;
    CGenerateGetData generator;
    QByteArray converted;
    {
        CPdu2Unid converter(generator, scratch);
        if (converter.Usable() && CDoing::ConvertRecords(step.Get(), converter))
            converted = converter.TakeOutput();
    }
    m_step = step;
    m_parkedStep.Reset();
    m_parkedForm.clear();
    m_refused = false;
    if (undo_keeper_impl::finishStore(stored, table, converted, generator) > 0) {
        m_stored = stored;
        m_head = table;
        for (auto &[unid, object] : generator.Table())
            m_ids.insert_or_assign(unid, object);
    }
    return true;
}

int CUndoKeeper::Store(QByteArray &stored, QByteArray &table, CDoing &step, const MapObjectFn &map)
{
    CGenerateGetData generator(map);
    QByteArray converted;
    {
        CPdu2Unid converter(generator);
        if (converter.Usable() && CDoing::ConvertRecords(&step, converter))
            converted = converter.TakeOutput();
    }
    return undo_keeper_impl::finishStore(stored, table, converted, generator);
}

int CUndoKeeper::Store(QByteArray &stored, QByteArray &table, const unsigned char *records,
                       int length, const MapObjectFn &map)
{
    stored.clear();
    table.clear();
    if (!records || length < 1)
        return -1;
    CGenerateGetData generator(map);
    QByteArray converted;
    ConvertToUnids(records, length, converted, generator);
    return undo_keeper_impl::finishStore(stored, table, converted, generator);
}

void CUndoKeeper::Load(const void *bytes, int length)
{
    Reset();
    if (!bytes || length < 1)
        return;
    const auto *data = static_cast<const unsigned char *>(bytes);
    // Only the version this system writes is read: a version byte of 0x80 or more is no
    // older version. The records are checked whole before they are kept.
    if (data[0] != static_cast<unsigned char>(storedVersion) || length < 2 ||
        !CDoing::CheckStoredRecords(data + 1, length - 1, static_cast<int>(Unid::storedSize))) {
        m_refused = true;
        return;
    }
    m_stored = QByteArray(static_cast<const char *>(bytes), length);
}

int CUndoKeeper::GetStored(QByteArray &out) const
{
    out = m_stored;
    return static_cast<int>(out.size());
}

int CUndoKeeper::SaveIdTable(QByteArray &out) const
{
    CGenerateGetData flat;
    for (const auto &[unid, object] : m_ids) {
        if (object)
            flat.Table().emplace(unid, object);
    }
    if (!flat.WriteIdTable(out))
        return -1;
    return static_cast<int>(out.size());
}

bool CUndoKeeper::LoadIdTable(const void *bytes, int length)
{
    if (!bytes)
        return false;
    // Addresses are only matched against the objects the keeper holds: an address from the
    // bytes is never followed.
    IdTable held = std::move(m_ids);
    m_ids.clear();
    std::map<const CDataUnknown *, XPtr<CDataUnknown>> byAddress;
    for (auto &[unid, object] : held) {
        if (object)
            byAddress.emplace(object.Get(), object);
    }
    const auto *at = static_cast<const unsigned char *>(bytes);
    for (int left = length; left >= tableEntrySize; left -= tableEntrySize, at += tableEntrySize) {
        const CDataUnknown *address = nullptr;
        std::memcpy(&address, at + Unid::storedSize, sizeof address);
        if (auto found = byAddress.find(address); found != byAddress.end())
            m_ids.insert_or_assign(Unid::Read(at), found->second);
    }
    return true;
}

void CUndoKeeper::ClearIdTable()
{
    m_ids.clear();
}

void CUndoKeeper::Reset()
{
    m_step.Reset();
    m_stored.clear();
    m_refused = false;
}

CDataUnknown *CUndoKeeper::FindObject(const Unid &unid, bool resolve)
{
    if (unid.IsNone())
        return nullptr;
    if (auto found = m_ids.find(unid); found != m_ids.end() && found->second)
        return found->second.Get();
    if (!resolve)
        return nullptr;
    CDataUnknown *object = ResolveUnid(unid, m_project, m_index);
    Unid entered = unid;
    if (Unid::ClassOf(unid.object) == unidCloneBox)
        entered.object = Unid::Key(ciPosition, Unid::IdOf(unid.object));
    m_ids.insert_or_assign(entered, XPtr<CDataUnknown>(object));
    return object;
}

void CUndoKeeper::RememberObject(CDataUnknown *object, Unid &out)
{
    out = Unid();
    if (!object)
        return;
    MakeUnid(object, out);
    if (!out.IsNone())
        m_ids.insert_or_assign(out, XPtr<CDataUnknown>(object));
}

CSelfDestroyDoing CUndoKeeper::GetStep()
{
    if (m_step || m_refused || !undo_keeper_impl::firstByteIsVersion(m_stored))
        return m_step;
    const auto *records = reinterpret_cast<const unsigned char *>(m_stored.constData()) + 1;
    const int length = static_cast<int>(m_stored.size()) - 1;
    if (!CDoing::CheckStoredRecords(records, length, static_cast<int>(Unid::storedSize))) {
        m_refused = true;
        return m_step;
    }
    QByteArray pointers;
    {
        // The chart objects are indexed once for the whole pass.
        CUnidIndexHold index;
        m_index = index.Get();
        CStandardGetData data(*this);
        ConvertToPointers(records, length, pointers, data);
        m_index = nullptr;
    }
    XPtr<CDoing> rebuilt;
    rebuilt.Assign(new (std::nothrow) CDoing());
    if (pointers.isEmpty() || !rebuilt ||
        !CDoing::InitFromBuffer(rebuilt.Get(),
                                reinterpret_cast<const unsigned char *>(pointers.constData()),
                                static_cast<int>(pointers.size()))) {
        m_refused = true;
        return m_step;
    }
    undo_keeper_impl::COwnObjectCheck check;
    CDoing::EnumObjects(rebuilt.Get(), check);
    if (!check.complete) {
        // A record without its object cannot be played; its references go with the step.
        rebuilt->Execute(dmFree);
        m_refused = true;
        return m_step;
    }
    m_step = CSelfDestroyDoing(rebuilt.Get());
    return m_step;
}

bool CUndoKeeper::Refused()
{
    if (m_refused)
        return true;
    if (m_step || m_stored.isEmpty())
        return false;
    GetStep();
    return m_refused;
}

void CUndoKeeper::SetStoredForm(const QByteArray &body)
{
    if (body.isEmpty()) {
        // An emptied field (the doing leaves) keeps the step aside for its undo.
        if (m_step) {
            m_parkedStep = m_step;
            m_parkedForm = m_stored;
        }
        Reset();
        return;
    }
    if (m_parkedStep && body == m_parkedForm) {
        m_step = m_parkedStep;
        m_stored = m_parkedForm;
        m_refused = false;
        m_parkedStep.Reset();
        m_parkedForm.clear();
        return;
    }
    m_parkedStep.Reset();
    m_parkedForm.clear();
    Load(body.constData(), static_cast<int>(body.size()));
}

bool CUndoKeeper::Split(const void *, int, QByteArray &, QByteArray &) const
{
    // A step of this session reaches the keeper through TakeLive; bytes from outside are
    // never taken as records of addresses.
    return false;
}

void CUndoKeeper::CollectChanges(CChangeMap &changes)
{
    if (CSelfDestroyDoing step = GetStep())
        changes.Add(step.Get());
}

bool CUndoKeeper::Replay(int mode)
{
    CSelfDestroyDoing step = GetStep();
    if (!step)
        return false;
    step.Get()->Execute(mode);
    return true;
}

void CUndoKeeper::Clear()
{
    m_step.Reset();
    m_parkedStep.Reset();
    m_parkedForm.clear();
    m_stored.clear();
    m_head.clear();
    m_ids.clear();
    m_refused = false;
}

} // namespace kvx
