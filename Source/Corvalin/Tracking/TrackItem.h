#pragma once

// CTrackItem: one entry of the change list, one tracked user operation: its kind, when it was
// made and by whom, and the tracked doings that hold its changes (oldest first). The doings
// file themselves under their item; the item holds no reference to them.

#include "Corvalin/Model/DataUnknown.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace kvx {

template <class T> class TClassCreator;
class CTrackDoing;

class CTrackItem final : public CDataHolded
{
public:
    friend class TClassCreator<CTrackItem>;

    static constexpr int tagFlags = 2;
    static constexpr int tagUser = 19;
    static constexpr int tagTime = 40;

    /// What happened (track_kind: edit, add, move, delete, assign).
    int GetKind() const { return m_flags & 7; }
    /// The whole operation kind word.
    std::uint16_t GetFlags() const { return m_flags; }
    const QString &GetUser() const { return m_user; }
    double GetTime() const { return m_time; }
    const std::vector<CTrackDoing *> &Doings() const { return m_doings; }

    /// Files `doing` in id order; nothing for null.
    void AddDoing(CTrackDoing *doing);
    /// Takes every occurrence of `doing` out of the list.
    void RemoveDoing(CTrackDoing *doing);

    // XDataUnknown
    int GetClassId() override;
    int ExchAttr(int tag, const void *data, int count) override;
    bool Attach() override;
    void Detach() override;
    bool AcceptChild(CDataUnknown *child) override;
    void RemoveChild(CDataUnknown *child) override;
    bool HasName() override;
    void GetDisplayName(XVariant &out) override;
    void Finalize() override;

    // CDataHolded
    void WriteOwnFields(XAction &action) override;

private:
    CTrackItem(CDataUnknown *holder, int id);
    ~CTrackItem() override;

    std::uint16_t m_flags = 1;
    QString m_user;
    double m_time = 0;
    std::vector<CTrackDoing *> m_doings;
};

} // namespace kvx
