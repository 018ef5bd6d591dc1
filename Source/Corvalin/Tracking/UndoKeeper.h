#pragma once

// CUndoKeeper: what a tracked doing keeps of its step. In the session that recorded it, the
// live undo step (shared with the tracking, never copied); beside it, and across saving and
// reopening, the step's stored form: its records with every object pointer replaced by the
// object's lasting identity (Unid), headed by a version byte (the doing's field 49), and the
// identity table naming the objects met (field 17, in-session only). A keeper read from a
// file rebuilds its live step from the stored form on first demand, resolving each identity
// through its table or by navigating the project.
//
// Safety: stored forms come from files. Only version 1 is read; the records are checked whole
// (lengths, kinds) before anything is rebuilt; action records (which name functions by address)
// and records whose own object cannot be found are refused; an identity table given as bytes
// never hands out an address the keeper does not hold itself.

#include "Corvalin/Tracking/SelfDestroyDoing.h"
#include "Corvalin/Tracking/Unid.h"
#include "Smorvale/Model/XPtr.h"

#include <QByteArray>

#include <functional>
#include <map>

namespace nmStream {
class IZtStream;
}

namespace kvx {

class CChangeMap;
class CDataUnknown;
class CDoing;

class CUndoKeeper
{
public:
    class IGetData;
    class CStandardGetData;
    class CGenerateGetData;
    class CConverterBase;
    class CPdu2Unid;
    class CUnid2Pdu;

    using IdTable = std::map<Unid, XPtr<CDataUnknown>>;
    /// Maps an object met while storing to the one its identity is taken from (may give null).
    using MapObjectFn = std::function<CDataUnknown *(CDataUnknown *)>;

    static constexpr char storedVersion = 1;
    /// Bytes of one entry of the flat identity table: the stored identity, then an object
    /// address (8 bytes on 64-bit systems).
    static constexpr int tableEntrySize = static_cast<int>(Unid::storedSize + sizeof(void *));

    CUndoKeeper();
    ~CUndoKeeper();
    CUndoKeeper(const CUndoKeeper &) = delete;
    CUndoKeeper &operator=(const CUndoKeeper &) = delete;

    /// The project (its root object) identities are resolved in.
    void SetProject(CDataUnknown *project) { m_project = project; }

    /// The live step as it stands (nothing rebuilt); null when none is held.
    CDoing *LiveStep() const { return m_step.Get(); }
    const CSelfDestroyDoing &LiveHold() const { return m_step; }
    /// The live step, rebuilt from the stored form when none is held; empty when there is no
    /// stored form or it was refused.
    CSelfDestroyDoing GetStep();
    /// Shares a closed step of this session as the live step and makes its stored form and
    /// identity table; false (nothing kept) when a step is held already or it has no records.
    bool TakeLive(const CSelfDestroyDoing &step, nmStream::IZtStream *scratch = nullptr);

    /// The stored form of a step's records (read chunk by chunk, never copied whole) and its
    /// identity table in flat form; the stored size, -1 when nothing was converted.
    int Store(QByteArray &stored, QByteArray &table, CDoing &step,
              const MapObjectFn &map = nullptr);
    /// The same for a record buffer of object pointers.
    int Store(QByteArray &stored, QByteArray &table, const unsigned char *records, int length,
              const MapObjectFn &map = nullptr);
    /// Drops the step and takes `bytes` as the stored form when they start with version 1 and
    /// hold well-formed records; otherwise the stored form stays empty (refused when bytes
    /// were given).
    void Load(const void *bytes, int length);
    int GetStored(QByteArray &out) const;
    /// The identity table in flat form: its size, -1 for an empty table.
    int SaveIdTable(QByteArray &out) const;
    /// Enters each whole entry of `bytes` whose object the keeper holds already (by its
    /// table); false for no bytes.
    bool LoadIdTable(const void *bytes, int length);
    void ClearIdTable();
    /// Drops the step and the stored form.
    void Reset();

    /// The object `unid` names: from the table, else (with `resolve`) found in the project and
    /// entered (a -65 identity under its -39 form; a failure is entered empty).
    CDataUnknown *FindObject(const Unid &unid, bool resolve);
    /// The identity of `object`, entered in the table (all zero for none).
    void RememberObject(CDataUnknown *object, Unid &out);
    const IdTable &Ids() const { return m_ids; }

    /// Whether stored undo data were given but cannot be played (refused or not rebuilt).
    bool Refused();

    // The doing's fields. Field 17 is kept as given; field 49 through Load (an emptied field
    // keeps the live step aside, and getting the same bytes back brings it back).
    const QByteArray &Head() const { return m_head; }
    void SetHead(const QByteArray &head) { m_head = head; }
    const QByteArray &StoredForm() const { return m_stored; }
    void SetStoredForm(const QByteArray &body);
    /// A whole undo buffer from outside (field 33) would name objects by address: never split.
    bool Split(const void *data, int count, QByteArray &head, QByteArray &body) const;

    /// Adds what the step changed to `changes`.
    void CollectChanges(CChangeMap &changes);
    /// Plays the step (1 undo, 2 redo, 0 release); false without a step.
    bool Replay(int mode);
    /// Lets everything go.
    void Clear();

private:
    CDataUnknown *m_project = nullptr;
    CUnidIndex *m_index = nullptr; ///< while a step is rebuilt
    CSelfDestroyDoing m_step;
    QByteArray m_stored;
    QByteArray m_head;
    IdTable m_ids;
    bool m_refused = false;
    // A step set aside while its field is empty (the doing was deleted), with its form.
    CSelfDestroyDoing m_parkedStep;
    QByteArray m_parkedForm;
};

/// Converts a record buffer of object pointers to one of identities (or back) through `data`;
/// the size written to `out`, 0 when the converter refused the input or produced nothing.
int ConvertToUnids(const unsigned char *records, int length, QByteArray &out,
                   CUndoKeeper::IGetData &data);
int ConvertToPointers(const unsigned char *records, int length, QByteArray &out,
                      CUndoKeeper::IGetData &data);

} // namespace kvx
