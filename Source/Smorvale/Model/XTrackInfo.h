#pragma once

// The read-only descriptions of tracked changes that the change-review panels and the change
// reports read (namespace nmTrack). A track item (XChTrackItem) hands out one record per item,
// seen through the interface of the item's kind; the record hands out a readable description
// (IHumanInfo) of each box or person involved, alive or deleted.
//
// Every out XPtr receives one reference; an operation that has nothing to hand out answers
// false (or 0) and leaves its out empty.

#include "Smorvale/Model/XPtr.h"

class QString;

namespace kvx {
class XChFieldVal;
class XChPerson;
class XChPosition;
class XVariant;
} // namespace kvx

namespace nmTrack {

using kvx::XPtr;

/// One box, one person, or a box with its person, as a tracked change involves them.
class IHumanInfo : public virtual kvx::XObj
{
public:
    /// The box, in `context` (a chart) for a person alone; null when none. No reference added.
    virtual kvx::XChPosition *GetBox(kvx::XObj *context) = 0;
    /// The person's object id; -1 without a person.
    virtual int GetPersonId() = 0;
    /// Whether the description still stands for exactly this box and person.
    virtual bool IsFor(kvx::XChPosition *box, kvx::XChPerson *person) = 0;
    virtual bool FindFieldValue(int fieldId, XPtr<kvx::XChFieldVal> *out) = 0;
    /// The display text of the field's value; `out` untouched when there is no value.
    virtual bool GetFieldText(int fieldId, QString &out) = 0;
    virtual bool GetFieldVariant(int fieldId, kvx::XVariant &out) = 0;
    /// The text of the box's comment.
    virtual bool GetCommentText(QString &out) = 0;
    /// True for a description of objects that are deleted.
    virtual bool IsDeleted() = 0;
};

/// What every kind of change answers (each kind interface gives the defaults of its kind).
class IInfoBase : public virtual kvx::XObj
{
public:
    /// The current effective manager of the box (made afresh on every call).
    virtual bool GetManagerInfo(XPtr<IHumanInfo> *out) = 0;
    /// The manager the box had before the change.
    virtual bool GetOldManagerInfo(XPtr<IHumanInfo> *out) = 0;
    /// The box or person the change is about.
    virtual bool GetSubjectInfo(XPtr<IHumanInfo> *out) = 0;
    /// 2 with the box a person was assigned to, 1 with the box a person left, 0 otherwise.
    virtual int GetAssignmentBoxInfo(XPtr<IHumanInfo> *out) = 0;
    /// The field value an edit is about.
    virtual bool GetFieldValue(XPtr<kvx::XChFieldVal> *out) = 0;
    virtual bool HasOldEnteredText() = 0;
    virtual bool GetOldEnteredText(QString &out) = 0;
    virtual bool GetEnteredText(QString &out) = 0;
};

/// A field edit: the value before and now.
class IEditInfo : public virtual IInfoBase
{
public:
    bool GetManagerInfo(XPtr<IHumanInfo> *) override { return false; }
    bool GetOldManagerInfo(XPtr<IHumanInfo> *) override { return false; }
    bool GetSubjectInfo(XPtr<IHumanInfo> *) override { return false; }
    int GetAssignmentBoxInfo(XPtr<IHumanInfo> *) override { return 0; }

    virtual bool GetOldValue(kvx::XVariant &) { return false; }
    virtual bool GetOldValueText(QString &) { return false; }
    virtual bool GetNewValue(kvx::XVariant &) { return false; }
    virtual bool GetNewValueText(QString &) { return false; }
};

class IAddInfo : public virtual IInfoBase
{
public:
    bool GetOldManagerInfo(XPtr<IHumanInfo> *) override { return false; }
    int GetAssignmentBoxInfo(XPtr<IHumanInfo> *) override { return 0; }
    bool GetFieldValue(XPtr<kvx::XChFieldVal> *) override { return false; }
    bool HasOldEnteredText() override { return false; }
    bool GetOldEnteredText(QString &) override { return false; }
    bool GetEnteredText(QString &) override { return false; }
};

class IDelInfo : public virtual IInfoBase
{
public:
    bool GetManagerInfo(XPtr<IHumanInfo> *) override { return false; }
    int GetAssignmentBoxInfo(XPtr<IHumanInfo> *) override { return 0; }
    bool GetFieldValue(XPtr<kvx::XChFieldVal> *) override { return false; }
    bool HasOldEnteredText() override { return false; }
    bool GetOldEnteredText(QString &) override { return false; }
    bool GetEnteredText(QString &) override { return false; }
};

class IMoveInfo : public virtual IInfoBase
{
public:
    int GetAssignmentBoxInfo(XPtr<IHumanInfo> *) override { return 0; }
    bool GetFieldValue(XPtr<kvx::XChFieldVal> *) override { return false; }
    bool HasOldEnteredText() override { return false; }
    bool GetOldEnteredText(QString &) override { return false; }
    bool GetEnteredText(QString &) override { return false; }
};

class IAssignInfo : public virtual IInfoBase
{
public:
    bool GetFieldValue(XPtr<kvx::XChFieldVal> *) override { return false; }
    bool HasOldEnteredText() override { return false; }
    bool GetOldEnteredText(QString &) override { return false; }
    bool GetEnteredText(QString &) override { return false; }
};

/// The record of one item as each kind's view; null for a kind the record does not serve.
/// No reference is added.
class ICaster : public virtual kvx::XObj
{
public:
    virtual IEditInfo *AsEditInfo() = 0;
    virtual IAddInfo *AsAddInfo() = 0;
    virtual IDelInfo *AsDelInfo() = 0;
    virtual IMoveInfo *AsMoveInfo() = 0;
    virtual IAssignInfo *AsAssignInfo() = 0;
};

} // namespace nmTrack
