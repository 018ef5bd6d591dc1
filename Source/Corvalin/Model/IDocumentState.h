#pragma once

// IDocumentState: how the document stands: its mode, the hierarchy the user works in with the
// place in it, the own sub-chart, and the host application's services.

#include "Smorvale/Model/XPtr.h"

namespace kvx {

class CDataUnknown;
class CPosition;
class CRecordMap;
class XChIndex;
class XBacking;
class XIFHolder;
class XVariant;

class IDocumentState
{
public:
    /// The document mode (3: design mode).
    virtual int DocumentMode() const = 0;
    /// Stores the document mode as it stands; nothing is recorded.
    virtual void StoreDocumentMode(int mode) = 0;
    /// The hierarchy the user works in (null for none) and the place in it.
    virtual CDataUnknown *CurrentHierarchy() const = 0;
    virtual const XVariant &CurrentPlace() const = 0;
    /// Makes `hierarchy` current with a copy of `place` (empty for null); null clears both.
    virtual void SetCurrentHierarchy(CDataUnknown *hierarchy, const XVariant *place) = 0;
    /// The project's own sub-chart; null when there is none.
    virtual CDataUnknown *OwnSubChart() const = 0;
    /// The built-in directory 1, 2 or 3 (ids -1 to -3) into `out`; without `includeEmpty` a
    /// directory that lists nobody is not handed out (`out` cleared, false).
    virtual bool BuiltInIndex(int which, XPtr<XChIndex> *out, bool includeEmpty) = 0;
    /// Every position, at every depth, of every sub-chart of every chart of every scenario, as
    /// the engine's class.
    virtual void ForEachPosition(void (*fn)(CPosition &position, void *data), void *data) = 0;
    /// The persons records read into the project are to show, filed by the reader.
    virtual CRecordMap &RecordMap() = 0;
    /// The stored date of kind 0 (creation), 1 or 2 for a scope that replaces it for a while;
    /// null for any other kind.
    virtual double *DateSlot(int which) = 0;
    /// A new, attached project served by the same application services; null when none could
    /// be made.
    virtual XPtr<CDataUnknown> MakeProjectAlike() = 0;
    /// The application's services; null without a holder.
    virtual XIFHolder *Holder() = 0;
    /// The holder's backing services; null without them.
    virtual XBacking *Backing() const = 0;

protected:
    ~IDocumentState() = default;
};

} // namespace kvx
