#include "Corvalin/Hierarchy/BackBonePeer.h"

#include "Corvalin/Hierarchy/BackBoneDown.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Smorvale/Model/XChRecordBox.h"

namespace kvx {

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
                CBackBoneDown::AppendRecordOf(parent->SubordinateBox(index, &kind), *this);
        }
    }
    xiRestart();
}

CBackBonePeer::~CBackBonePeer() = default;

} // namespace kvx
