#pragma once

// CBackBonePeer: the peers of a record, listed once when the iterator is made. A record that
// names a person is its own only peer; a co-manager record's peers are the records of the
// other subordinates of its box's parent.

#include "Smorvale/Model/StdListIterator.h"

namespace kvx {

class CRecord;

class CBackBonePeer final : public CStdListIterator
{
public:
    explicit CBackBonePeer(CRecord &record);

private:
    ~CBackBonePeer() override;
};

} // namespace kvx
