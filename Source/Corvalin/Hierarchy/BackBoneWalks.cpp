#include "Corvalin/Hierarchy/BackBoneDown.h"
#include "Corvalin/Hierarchy/BackBonePeer.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Smorvale/Model/XChRecordBox.h"

namespace kvx {

namespace backbone_walks {

constexpr int coManagerKind = 1;
constexpr int coManagedKind = 2;
constexpr std::uint32_t ownSubChartFlag = 0x1;

XPtr<XChRecordBox> asRecordBox(const XPtr<XChPosition> &position)
{
    return XPtr<XChRecordBox>(position.Get());
}

/// Appends the record `position` shows; a box without a record adds nothing.
void appendRecordOf(XChPosition *position, CStdListIterator &list)
{
    XPtr<XChRecordBox> box(position);
    XPtr<XChRecord> record;
    if (box && box->GetRecord(&record))
        list.append(record.Get()); // the hierarchy holds the record: no reference of our own
}

void appendGroup(XChRecordBox &group, CStdListIterator &list, bool lastFirst)
{
    if (lastFirst) {
        const int count = group.GetSubordinateCountAll(nullptr);
        for (int index = count - 1; index >= 0; --index) {
            XPtr<XChPosition> member;
            group.GetSubordinateAll(index, &member);
            appendRecordOf(member.Get(), list);
        }
        return;
    }
    XPtr<XChPosition> first;
    if (group.GetSubordinateAll(0, &first) == coManagerKind) {
        appendRecordOf(first.Get(), list);
        return;
    }
    for (int index = 0;; ++index) {
        XPtr<XChPosition> member;
        if (group.GetSubordinateAll(index, &member) == -1)
            break;
        appendRecordOf(member.Get(), list);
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
        if (XPtr<XChRecordBox> parent = backbone_walks::asRecordBox(parentPosition)) {
            // Index 0 is the co-manager box itself.
            const int count = parent->GetSubordinateCountAll(nullptr);
            for (int index = 1; index < count; ++index) {
                XPtr<XChPosition> peer;
                parent->GetSubordinateAll(index, &peer);
                backbone_walks::appendRecordOf(peer.Get(), *this);
            }
        }
    }
    xiRestart();
}

CBackBonePeer::~CBackBonePeer() = default;

CBackBoneDown::CBackBoneDown(CRecord &record)
{
    if (XChRecordBox *first = record.FirstBox()) {
        XPtr<XChRecordBox> walked(first);
        // A branch that continues on a sub-chart of its own is held by the clone heading it.
        if (first->GetFlags(false) & backbone_walks::ownSubChartFlag) {
            XPtr<XChPosition> partner;
            if (first->GetClonePartner(&partner))
                if (XPtr<XChRecordBox> head = backbone_walks::asRecordBox(partner))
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
    for (int index = 0; index < assistants; ++index) {
        XPtr<XChPosition> assistant;
        box.GetAssistantAll(index, &assistant);
        backbone_walks::appendRecordOf(assistant.Get(), list);
    }
    for (int index = 0; index < subordinates; ++index) {
        XPtr<XChPosition> subordinate;
        const int kind = box.GetSubordinateAll(index, &subordinate);
        if (kind == pkGroup) {
            if (XPtr<XChRecordBox> group = backbone_walks::asRecordBox(subordinate))
                backbone_walks::appendGroup(*group, list, groupsLastFirst);
        } else if (kind != backbone_walks::coManagedKind || groupsLastFirst) {
            backbone_walks::appendRecordOf(subordinate.Get(), list);
        }
    }
}

} // namespace kvx
