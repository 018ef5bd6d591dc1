#pragma once

// nmTrack::CHumInfo: the readable description of a living box, person, or box with its
// person, read from the live model whenever it is asked.

#include "Smorvale/Model/XTrackInfo.h"

namespace nmTrack {

class CHumInfo final : public IHumanInfo, public kvx::CObj
{
public:
    /// A box alone (no person).
    explicit CHumInfo(kvx::XChPosition *box);
    /// A person alone (no box).
    explicit CHumInfo(kvx::XChPerson *person);
    /// A box and a person; with a box and no person, the person of the box's record.
    CHumInfo(kvx::XChPosition *box, kvx::XChPerson *person);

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
    XPtr<kvx::XChPerson> m_person;
    XPtr<kvx::XChPosition> m_box;
};

} // namespace nmTrack
