#pragma once

// XDataWriter: a writer of a whole chart (one file kind and version). The project saves a chart
// by handing a writer to its access filter, which brackets the save, starts the writer and then
// hands it the project's data factory to write.
//
// The operations the access filter and the serializer registry call, in their slot order; the
// chart-file writers extend this interface with their own operations.

#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/XPtr.h"

namespace sm {
class XAccessFilter;
}

namespace kvx {

class XDataFactory;
class XIterator;
class XProject;

class XDataWriter : public virtual XObj
{
public:
    /// Looks at the project before a save: true when the writer found save errors, which it
    /// hands out through `errors`. The access filter does not call it.
    virtual bool CheckBeforeSave(XProject *project, XPtr<XIterator> *errors) = 0;
    /// Told of the access filter that is about to run the save; the chart writers answer 0.
    /// Any other answer stops the save and becomes its result.
    virtual int Begin(sm::XAccessFilter *filter) = 0;
    /// Writes the chart of the factory's project: 0 or an engine result code.
    virtual int WriteProject(XDataFactory *source) = 0;
    /// The version code of the format written (FileVersions.h); a writer of an older
    /// version makes the registry prepare the project for it first. The default is the
    /// current version.
    virtual int GetVersion() { return currentFileVersion; }

protected:
    ~XDataWriter() override = default;
};

} // namespace kvx
