#pragma once

// CTrackItem: one entry of the change list, one tracked user operation: its kind, when it was
// made and by whom, and the tracked doings that hold its changes (oldest first). The doings
// file themselves under their item; the item holds no reference to them.

#include "Corvalin/Model/DataUnknown.h"
#include "Smorvale/Model/XChTrackItem.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace kvx {

template <class T> class TClassCreator;
class CTrackDoing;
} // namespace kvx

namespace nmTrack {
class ICaster;
}

namespace kvx {

class CTrackItem final : public CDataHolded, public XChTrackItem
{
public:
    friend class TClassCreator<CTrackItem>;
    friend struct CTrackItemFields;

    /// Visits an item's doings (EnumDoings).
    class IDoingEnumerator
    {
    public:
        /// Answers true to stop.
        virtual bool OnDoing(CTrackDoing *doing) = 0;
        /// True: newest doing first; false: list order (oldest first).
        virtual bool IsReverse() = 0;

    protected:
        ~IDoingEnumerator() = default;
    };

    /// Lists the doings in the order asked (DoingCollector.h).
    class CDoingCollector;

    static constexpr int tagFlags = 2;
    static constexpr int tagUser = 19;
    static constexpr int tagTime = 40;

    // XChTrackItem
    int GetId() override { return CDataHolded::GetId(); }
    /// What happened (track_kind: edit, add, move, delete, assign).
    int GetKind() const override { return m_flags & 7; }
    /// The whole operation kind word.
    std::uint16_t GetFlags() const override { return m_flags; }
    void GetUser(int index, QString &out) override;
    bool GetAddInfo(XPtr<nmTrack::IAddInfo> *out) override;
    bool GetDelInfo(XPtr<nmTrack::IDelInfo> *out) override;
    bool GetEditInfo(XPtr<nmTrack::IEditInfo> *out) override;
    bool GetMoveInfo(XPtr<nmTrack::IMoveInfo> *out) override;
    bool GetAssignInfo(XPtr<nmTrack::IAssignInfo> *out) override;
    double GetTime() const override { return m_time; }
    bool CanReject() override;

    const QString &GetUser() const { return m_user; }
    const std::vector<CTrackDoing *> &Doings() const { return m_doings; }

    /// Files `doing` in id order; nothing for null. The description is made afresh.
    void AddDoing(CTrackDoing *doing);
    /// Takes every occurrence of `doing` out of the list. The description is made afresh.
    void RemoveDoing(CTrackDoing *doing);
    /// Offers the doings to `enumerator` until it answers true; true when every doing was
    /// offered, false when it stopped early or for a null enumerator.
    bool EnumDoings(IDoingEnumerator *enumerator);
    /// The description of the change, made on the first request and kept until the doings
    /// change; true when `out` (may be null) holds it, or, with a null `out`, when it exists.
    bool GetInfo(XPtr<nmTrack::ICaster> *out);

    // XDataUnknown
    int GetClassId() override;
    CTrackItem *AsTrackItem() override { return this; }
    int ExchAttr(int tag, const void *data, int count) override;
    ERecordFault CheckField(int tag, const void *data, int count) override;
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
    XPtr<nmTrack::ICaster> m_info;
};

} // namespace kvx
