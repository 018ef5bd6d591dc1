#pragma once

// CDocumentState: how the project's document stands: its mode, the hierarchy the user works in
// with the place in it, the own sub-chart, the built-in directories, the project blob, the
// filter whole charts are read and saved through, and the host application's services.

#include "Corvalin/Model/IDocumentState.h"

namespace sm {
class XAccessFilter;
}

namespace kvx {

class CProject;
class CProjectImpl;
class XChSubChart;

class CDocumentState final : public IDocumentState
{
public:
    CDocumentState(CProject &project, CProjectImpl &impl)
        : m_project(project)
        , m_impl(impl)
    {}

    int DocumentMode() const override;
    void StoreDocumentMode(int mode) override;
    CDataUnknown *CurrentHierarchy() const override;
    const XVariant &CurrentPlace() const override;
    void SetCurrentHierarchy(CDataUnknown *hierarchy, const XVariant *place) override;
    CDataUnknown *OwnSubChart() const override;
    bool BuiltInIndex(int which, XPtr<XChIndex> *out, bool includeEmpty) override;
    void ForEachPosition(void (*fn)(CPosition &position, void *data), void *data) override;
    CRecordMap &RecordMap() override;
    double *DateSlot(int which) override;
    XPtr<CDataUnknown> MakeProjectAlike() override;
    XIFHolder *Holder() override;
    XBacking *Backing() const override;

    /// The own sub-chart (attribute -68) into `out`: false and `out` untouched when there is
    /// none; handed out but answering false when its id is -1.
    bool GetOwnSubChart(XPtr<XChSubChart> *out);
    /// The opaque block the project keeps for its host (attribute -111).
    const XVariant &GetProjectBlob() const;
    /// A data block (kind 11) becomes the project blob; any other value clears it. Undoable.
    void SetProjectBlob(const XVariant &value);
    /// The filter through which whole charts are read and saved (made on first use; null only
    /// when it cannot be made).
    sm::XAccessFilter *GetAccessFilter();

private:
    CProject &m_project;
    CProjectImpl &m_impl;
};

} // namespace kvx
