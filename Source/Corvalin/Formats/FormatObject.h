#pragma once

// The resolved format objects: each distinct value of a fixed set of style members is kept
// once per project and model objects refer to it by id. A format object takes its value from
// a property (SetValue), fills a property with it (GetValue), matches a property (IsEqual)
// and is stored as tagged records. Its value never changes once it is shared; a model object
// whose look changes interns the new value.
//
// Values that could never equal themselves (a NaN length, a height without a negation, an
// out-of-range code) are normalised when they are taken or read, so that interning the same
// value again finds the object instead of making another one.
//
// Each class keeps its records in one table (see FormatFields.h); the classes are registered
// in FormatClasses.cpp.

#include "Corvalin/Cache/DataCached.h"
#include "Corvalin/Model/ClassIds.h"

namespace kvx {

class XAction;

// The common part of the format objects: the error report of a failed take.
class CFormatObject : public CDataCached
{
protected:
    CFormatObject(CDataUnknown *holder, int id)
        : CDataCached(holder, id)
    {}
    /// Tells the project that a take failed; the project keeps the first error.
    void reportTakeError();
    /// The version the writer of `action` writes.
    static int versionOf(XAction &action);
};

} // namespace kvx
