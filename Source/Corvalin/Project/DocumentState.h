#pragma once

// CDocumentState: how the project's document stands: its mode, the hierarchy the user works in
// with the place in it, the own sub-chart and the host application's services.

#include "Corvalin/Model/IDocumentState.h"

namespace kvx {

class CProject;

class CDocumentState final : public IDocumentState
{
public:
    explicit CDocumentState(CProject &project)
        : m_project(project)
    {}

    int DocumentMode() const override;
    void StoreDocumentMode(int mode) override;
    CDataUnknown *CurrentHierarchy() const override;
    const XVariant &CurrentPlace() const override;
    void SetCurrentHierarchy(CDataUnknown *hierarchy, const XVariant *place) override;
    CDataUnknown *OwnSubChart() const override;
    bool BuiltInIndex(int which, XPtr<XChIndex> *out, bool includeEmpty) override;
    void ForEachPosition(void (*fn)(XChPosition *position, void *data), void *data) override;
    CRecordMap &RecordMap() override;
    double *DateSlot(int which) override;
    XPtr<CDataUnknown> MakeProjectAlike() override;
    XIFHolder *Holder() override;
    XBacking *Backing() const override;

private:
    CProject &m_project;
};

} // namespace kvx
