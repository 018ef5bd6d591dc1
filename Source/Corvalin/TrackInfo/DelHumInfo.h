#pragma once

// CTracking::CDelHumInfo: the readable description of a deleted box or person, read from the
// objects that the deleting change left behind (they stay alive in its records): the deleted
// box, its person, their field values and the text of a comment deleted with them.

#include "Corvalin/Tracking/Tracking.h"
#include "Smorvale/Model/XTrackInfo.h"

#include <QString>

#include <vector>

namespace kvx {

class CFieldVal;
class CPerson;
class CPosition;
class XChFieldVal;
class XChPerson;
class XChPosition;

class CTracking::CDelHumInfo final : public nmTrack::IHumanInfo, public CObj
{
public:
    /// Describes `deleted` from the change that deleted it. With `linkedPersonSearch` the
    /// person that left the deleted box's record in an earlier change of the same operation
    /// is described too. A deletion the tracking does not know gives an empty description.
    CDelHumInfo(CDataUnknown *deleted, bool linkedPersonSearch);
    ~CDelHumInfo() override;

    XChPosition *GetBox(XObj *context) override;
    int GetPersonId() override;
    bool IsFor(XChPosition *box, XChPerson *person) override;
    bool FindFieldValue(int fieldId, XPtr<XChFieldVal> *out) override;
    bool GetFieldText(int fieldId, QString &out) override;
    bool GetFieldVariant(int fieldId, XVariant &out) override;
    bool GetCommentText(QString &out) override;
    bool IsDeleted() override { return true; }

private:
    void collect(CTracking &tracking, CTrackDoing *doing);
    /// The deleted value of that field; null when none was deleted with the box or person.
    CFieldVal *findValue(int fieldId) const;

    std::vector<XPtr<CFieldVal>> m_fieldValues;
    XPtr<CPosition> m_box;
    XPtr<CPerson> m_person;
    QString m_commentText;
};

} // namespace kvx
