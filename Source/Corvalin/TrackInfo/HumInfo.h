#pragma once

// nmTrack::CHumInfo: the readable description of a living box, person, or box with its
// person, read from the live model whenever it is asked.

#include "Smorvale/Model/XTrackInfo.h"

namespace kvx {
class CFieldVal;
class CPerson;
class CPosition;
} // namespace kvx

namespace nmTrack {

class CHumInfo final : public IHumanInfo, public kvx::CObj
{
public:
    /// A box alone (no person).
    explicit CHumInfo(kvx::CPosition *box);
    /// A person alone (no box).
    explicit CHumInfo(kvx::CPerson *person);
    /// A box and a person; with a box and no person, the person of the box's record.
    CHumInfo(kvx::CPosition *box, kvx::CPerson *person);
    ~CHumInfo() override;

    kvx::XChPosition *GetBox(kvx::XObj *context) override;
    int GetPersonId() override;
    bool IsFor(kvx::XChPosition *box, kvx::XChPerson *person) override;
    bool FindFieldValue(int fieldId, XPtr<kvx::XChFieldVal> *out) override;
    bool GetFieldText(int fieldId, QString &out) override;
    bool GetFieldVariant(int fieldId, kvx::XVariant &out) override;
    bool GetCommentText(QString &out) override;
    bool IsDeleted() override { return false; }
    /// The person's name; "--invalid name--" without a person.
    virtual void GetPersonName(QString &out);

private:
    /// The value of that field: the person's own, else the box's box field.
    bool findValue(int fieldId, XPtr<kvx::CFieldVal> *out);

    XPtr<kvx::CPerson> m_person;
    XPtr<kvx::CPosition> m_box;
};

} // namespace nmTrack
