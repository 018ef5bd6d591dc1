#include "Corvalin/Hierarchy/BackBoneDown.h"
#include "Corvalin/Hierarchy/BackBonePeer.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Smorvale/Model/XChRecordBox.h"

namespace kvx {

namespace backbone_walks {

constexpr int coManagerKind = 1;
constexpr int coManagedKind = 2;
constexpr std::uint32_t ownSubChartFlag = 0x1;

/// Appends the record `box` shows; a missing box or a box without a record adds nothing.
void appendRecordOf(XChRecordBox *box, CStdListIterator &list)
{
    if (XChRecord *record = box ? box->ShownRecord() : nullptr)
        list.append(record); // the hierarchy holds the record: no reference of our own
}

void appendGroup(XChRecordBox &group, CStdListIterator &list, bool lastFirst)
{
    int kind = -1;
    if (lastFirst) {
        for (int index = group.GetSubordinateCountAll(nullptr) - 1; index >= 0; --index)
            appendRecordOf(group.SubordinateBox(index, &kind), list);
        return;
    }
    XChRecordBox *first = group.SubordinateBox(0, &kind);
    if (kind == coManagerKind) {
        appendRecordOf(first, list);
        return;
    }
    for (int index = 0;; ++index) {
        XChRecordBox *member = group.SubordinateBox(index, &kind);
        if (kind == -1)
            break;
        appendRecordOf(member, list);
    }
}

} // namespace backbone_walks

CBackBonePeer::CBackBonePeer(CRecord &record)
{
    if (record.HasName()) {
        append(static_cast<XChRecord *>(&record));
    } else if (XChRecordBox *first = record.FirstBox()) {
        XPtr<XChPosition> parentPosition;
        first->GetParentAll(&parentPosition);
        if (auto *parent = dynamic_cast<XChRecordBox *>(parentPosition.Get())) {
            // Index 0 is the co-manager box itself.
            const int count = parent->GetSubordinateCountAll(nullptr);
            int kind = -1;
            for (int index = 1; index < count; ++index)
                backbone_walks::appendRecordOf(parent->SubordinateBox(index, &kind), *this);
        }
    }
    xiRestart();
}

CBackBonePeer::~CBackBonePeer() = default;

CBackBoneDown::CBackBoneDown(CRecord &record)
{
    if (XChRecordBox *walked = record.FirstBox()) {
        // A branch that continues on a sub-chart of its own is held by the clone heading it.
        XPtr<XChPosition> partner;
        if ((walked->GetFlags(false) & backbone_walks::ownSubChartFlag) &&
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
        backbone_walks::appendRecordOf(box.AssistantBox(index), list);
    for (int index = 0; index < subordinates; ++index) {
        int kind = -1;
        XChRecordBox *subordinate = box.SubordinateBox(index, &kind);
        if (kind == pkGroup) {
            if (subordinate)
                backbone_walks::appendGroup(*subordinate, list, groupsLastFirst);
        } else if (kind != backbone_walks::coManagedKind || groupsLastFirst) {
            backbone_walks::appendRecordOf(subordinate, list);
        }
    }
}

} // namespace kvx
