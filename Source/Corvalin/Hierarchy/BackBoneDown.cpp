#include "Corvalin/Hierarchy/BackBoneDown.h"

#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Hierarchy/RecordBoxBranch.h"
#include "Smorvale/Model/XChRecordBox.h"

namespace kvx {

namespace backbone_walks {

constexpr int coManagerKind = 1;
constexpr int coManagedKind = 2;

void appendGroup(XChRecordBox &group, std::vector<XObj *> &list, bool lastFirst)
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

std::vector<XObj *> recordsBelow(CRecord &record)
{
    std::vector<XObj *> list;
    CBackBoneDown::AppendRecordsBelow(record, list);
    return list;
}

} // namespace backbone_walks

CBackBoneDown::CBackBoneDown(CRecord &record)
    : CStdListIterator(backbone_walks::recordsBelow(record))
{
    xiRestart();
}

CBackBoneDown::~CBackBoneDown() = default;

void CBackBoneDown::AppendRecordsBelow(CRecord &record, std::vector<XObj *> &list)
{
    XChRecordBox *walked = record.FirstBox();
    if (!walked)
        return;
    // A branch that continues on a sub-chart of its own is held by the clone heading it.
    XPtr<XChPosition> partner;
    if (record_box_branch::ContinuesOnOwnSubChart(*walked) && walked->GetClonePartner(&partner)) {
        if (auto *head = dynamic_cast<XChRecordBox *>(partner.Get()))
            walked = head;
    }
    AppendRecordsBelow(*walked, list, false);
}

void CBackBoneDown::AppendRecordsBelow(XChRecordBox &box, std::vector<XObj *> &list,
                                       bool groupsLastFirst)
{
    // A box of the engine's own class in a chart that shows its plain view is read directly.
    if (record_box_branch::AppendRecordsBelowOwnBox(box, list, groupsLastFirst))
        return;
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

void CBackBoneDown::AppendRecordOf(XChRecordBox *box, std::vector<XObj *> &list)
{
    if (XChRecord *record = box ? box->ShownRecord() : nullptr)
        list.push_back(record); // the hierarchy holds the record: no reference of our own
}

void CBackBoneDown::AppendRecordOf(XChRecordBox *box, CStdListIterator &list)
{
    if (XChRecord *record = box ? box->ShownRecord() : nullptr)
        list.append(record);
}

} // namespace kvx
