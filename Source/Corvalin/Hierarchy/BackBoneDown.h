#pragma once

// CBackBoneDown: the records directly below a record, listed once when the iterator is made:
// those of its first box's assistants, then of its subordinates in their order (a group box
// stands for its members, or for its co-manager box when it heads one).

#include "Smorvale/Model/StdListIterator.h"

#include <vector>

namespace kvx {

class CRecord;
class XChRecordBox;
class XObj;

class CBackBoneDown final : public CStdListIterator
{
public:
    explicit CBackBoneDown(CRecord &record);

    /// Appends the records directly below `record` to `list` in walk order (not counted).
    static void AppendRecordsBelow(CRecord &record, std::vector<XObj *> &list);

    /// Appends the records below `box` to `list` in walk order. `groupsLastFirst` lists a
    /// group's members last first, as the top level of a hierarchy does.
    static void AppendRecordsBelow(XChRecordBox &box, std::vector<XObj *> &list,
                                   bool groupsLastFirst);

    /// Appends the record `box` shows; a missing box or a box without a record adds nothing.
    static void AppendRecordOf(XChRecordBox *box, std::vector<XObj *> &list);
    static void AppendRecordOf(XChRecordBox *box, CStdListIterator &list);

private:
    ~CBackBoneDown() override;
};

} // namespace kvx
