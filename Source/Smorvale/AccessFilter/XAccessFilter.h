#pragma once

// XAccessFilter: the gate that every data factory of the model puts in front of its content.
// Whole-chart reads and saves pass through it, and persistent objects whose attributes or
// children are loaded on demand call it before they read them.

#include "Smorvale/Model/XObj.h"

#include <cstdint>

namespace kvx {
class XDataReader;
class XDataSet;
class XDataUnknown;
class XDataWriter;
} // namespace kvx

namespace sm {

class XAccessFilter : public virtual kvx::XObj
{
public:
    /// Reads a whole chart through the reader. Answers the reader's result, 200 while another
    /// read or save of this filter runs, -2 without a reader.
    virtual int ReadChart(kvx::XDataReader *reader) = 0;
    /// Saves a whole chart through the writer. Answers the writer's result, 200 while another
    /// read or save of this filter runs, -2 without a writer.
    virtual int SaveChart(kvx::XDataWriter *writer) = 0;
    /// Clears `flags` from the object's load state, then lets the attached data set load what
    /// the flags name (0x10000 the attributes, 0x20000 the children).
    virtual void GetAccess(kvx::XDataUnknown *object, std::int32_t flags) = 0;
    /// Attaches the data set that loads content on demand; null detaches.
    virtual void xxDataSet(kvx::XDataSet *dataSet) = 0;

protected:
    ~XAccessFilter() override = default;
};

} // namespace sm
