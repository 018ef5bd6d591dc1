#include "Corvalin/Hierarchy/BackBoneDown.h"

#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Hierarchy/RecordBoxBranch.h"
#include "Smorvale/Model/XChRecordBox.h"

namespace kvx {

namespace backbone_walks {

constexpr int coManagerKind = 1;
constexpr int coManagedKind = 2;

void appendGroup(XChRecordBox &group, CStdListIterator &list, bool lastFirst)
{
    int kind = -1;
    if (lastFirst) {
        for (int index = group.GetSubordinateCountAll(nullptr) - 1; index >= 0; --index)
            CBackBoneDown::AppendRecordOf(group.SubordinateBox(index, &kind), list);
        return;
    }
    XChRecordBox *first = group.SubordinateBox(0, &kind);
    if (kind == coManagerKind) {
        CBackBoneDown::AppendRecordOf(first, list);
        return;
    }
    for (int index = 0;; ++index) {
        XChRecordBox *member = group.SubordinateBox(index, &kind);
        if (kind == -1)
            break;
        CBackBoneDown::AppendRecordOf(member, list);
    }
}

} // namespace backbone_walks

CBackBoneDown::CBackBoneDown(CRecord &record)
{
    if (XChRecordBox *walked = record.FirstBox()) {
        // A branch that continues on a sub-chart of its own is held by the clone heading it.
        XPtr<XChPosition> partner;
        if (record_box_branch::ContinuesOnOwnSubChart(*walked) &&
            walked->GetClonePartner(&partner)) {
            if (auto *head = dynamic_cast<XChRecordBox *>(partner.Get()))
                walked = head;
        }
        AppendRecordsBelow(*walked, *this, false);
    }
    xiRestart();
}

CBackBoneDown::~CBackBoneDown() = default;

void CBackBoneDown::AppendRecordsBelow(XChRecordBox &box, CStdListIterator &list,
                                       bool groupsLastFirst)
{
    int assistants = 0;
    const int subordinates = box.GetSubordinateCountAll(&assistants);
    for (int index = 0; index < assistants; ++index)
        AppendRecordOf(box.AssistantBox(index), list);
    for (int index = 0; index < subordinates; ++index) {
        int kind = -1;
        XChRecordBox *subordinate = box.SubordinateBox(index, &kind);
        if (kind == pkGroup) {
            if (subordinate)
                backbone_walks::appendGroup(*subordinate, list, groupsLastFirst);
        } else if (kind != backbone_walks::coManagedKind || groupsLastFirst) {
            AppendRecordOf(subordinate, list);
        }
    }
}

void CBackBoneDown::AppendRecordOf(XChRecordBox *box, CStdListIterator &list)
{
    if (XChRecord *record = box ? box->ShownRecord() : nullptr)
        list.append(record); // the hierarchy holds the record: no reference of our own
}

} // namespace kvx
