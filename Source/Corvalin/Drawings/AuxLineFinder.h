#pragma once

// kvxutils::GetAuxLines: the auxiliary lines drawn between two boxes of one chart, as the main
// program's line commands and the shared panels ask for them. A CAuxLineFinder looks from one
// box to the other: the lines the boxes' chart holds whose first end is the first box's record
// and whose second end is the second box's.

#include "Smorvale/Model/XPtr.h"

namespace kvx {
class CDataUnknown;
class CPosition;
class CRecord;
class CStdListIterator;
class XChPosition;
class XIterator;
} // namespace kvx

namespace kvxutils {

class CAuxLineFinder
{
public:
    /// Finds nothing when the boxes lie in different charts or either has no record.
    CAuxLineFinder(kvx::CPosition &first, kvx::CPosition &second);
    /// Appends the lines from the first box to the second, in the chart's order of its lines.
    void Collect(kvx::CStdListIterator &into) const;

private:
    kvx::CDataUnknown *m_chart = nullptr;
    kvx::CRecord *m_first = nullptr;
    kvx::CRecord *m_second = nullptr;
};

/// The lines from `a` to `b`, then (unless `oneWay`) those from `b` to `a`, into `out` (a new
/// iterator, restarted; empty when either is no box); answers their number.
long GetAuxLines(kvx::XChPosition *a, kvx::XChPosition *b, kvx::XPtr<kvx::XIterator> *out,
                 bool oneWay);

} // namespace kvxutils
