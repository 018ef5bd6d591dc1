#pragma once

// XChTrackItem: one entry of the change list as the change-review panel and the change reports
// read it: who made the change and when, its kind, the description of its kind, and whether
// it can be rejected on its own.

#include "Smorvale/Model/XPtr.h"

#include <cstdint>

class QString;

namespace nmTrack {
class IAddInfo;
class IAssignInfo;
class IDelInfo;
class IEditInfo;
class IMoveInfo;
} // namespace nmTrack

namespace kvx {

class XChTrackItem : public virtual XObj
{
public:
    /// The item's object id.
    virtual int GetId() = 0;
    /// What happened: 1 edit, 2 add, 3 move, 4 delete, 5 assign.
    virtual int GetKind() const = 0;
    /// The whole operation kind word (0x100 boxes, 0x200 people, 0x400 data records).
    virtual std::uint16_t GetFlags() const = 0;
    /// Index 0: the name of the user who made the change into `out`; other indexes leave
    /// `out` alone.
    virtual void GetUser(int index, QString &out) = 0;
    // The description of the change, when the item is of that kind and it can be made.
    virtual bool GetAddInfo(XPtr<nmTrack::IAddInfo> *out) = 0;
    virtual bool GetDelInfo(XPtr<nmTrack::IDelInfo> *out) = 0;
    virtual bool GetEditInfo(XPtr<nmTrack::IEditInfo> *out) = 0;
    virtual bool GetMoveInfo(XPtr<nmTrack::IMoveInfo> *out) = 0;
    virtual bool GetAssignInfo(XPtr<nmTrack::IAssignInfo> *out) = 0;
    /// Reserved; always false.
    virtual bool GetReserved(int, int) { return false; }
    /// When the change was made (a date value).
    virtual double GetTime() const = 0;
    /// Whether the change can be rejected on its own.
    virtual bool CanReject() = 0;
};

} // namespace kvx
