#pragma once

// XDataReader: a reader of a whole chart (one file kind and version). The project reads a chart
// by handing a reader to its access filter, which brackets the read and hands the reader the
// project's data factory as the target.
//
// The operations the access filter and the serializer registry call, in their slot order; the
// chart-file readers extend this interface with their own operations.

#include "Smorvale/Model/XObj.h"

namespace sm {
class XAccessFilter;
}

namespace kvx {

class XDataFactory;
struct CProjectFileInfo;

class XDataReader : public virtual XObj
{
public:
    /// Told of the access filter that is about to run the read; the chart readers take no
    /// options from it and answer 0. Any other answer stops the read and becomes its result.
    virtual int QueryOptions(sm::XAccessFilter *filter) = 0;
    /// Reads the chart into the model of the factory's project: 0 or an engine result code.
    virtual int Read(XDataFactory *target) = 0;
    /// Fills what the reader knows of the data without reading it whole (file type, version
    /// code and the parts it can tell) into `info`: 0 or an engine result code. A reader that
    /// tells nothing answers 1 and fills nothing.
    virtual int GetFileInfo(CProjectFileInfo *info)
    {
        (void)info;
        return 1;
    }

protected:
    ~XDataReader() override = default;
};

} // namespace kvx
