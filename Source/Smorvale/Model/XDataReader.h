#pragma once

// XDataReader: a reader of a whole chart (one file kind and version). The project reads a chart
// by handing a reader to its access filter, which brackets the read and hands the reader the
// project's data factory as the target.
//
// Only the operations the access filter calls are declared here, in their slot order; the
// chart-file readers extend this interface with their file information and own operations.

#include "Smorvale/Model/XObj.h"

namespace sm {
class XAccessFilter;
}

namespace kvx {

class XDataFactory;

class XDataReader : public virtual XObj
{
public:
    /// Told of the access filter that is about to run the read; the chart readers take no
    /// options from it and answer 0. Any other answer stops the read and becomes its result.
    virtual int QueryOptions(sm::XAccessFilter *filter) = 0;
    /// Reads the chart into the model of the factory's project: 0 or an engine result code.
    virtual int Read(XDataFactory *target) = 0;

protected:
    ~XDataReader() override = default;
};

} // namespace kvx
