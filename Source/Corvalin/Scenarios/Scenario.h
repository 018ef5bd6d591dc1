#pragma once

// CScenario: a named version of the organisation inside a project. It holds the hierarchies
// (each with its charts, records and staging-area items) and the persons, and through its chart
// cache the order of its charts and the links between persons that no box holds. It passes the
// project's notices about field definitions and other shared objects on to the children they
// concern, and writes, for files older than the record's own person link, one temporary office
// per record.

#include "Corvalin/Model/ChildContainers.h"
#include "Corvalin/Named/DataTNamed.h"
#include "Corvalin/Persons/StagingParents.h"
#include "Corvalin/Scenarios/ChartCache.h"
#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/XChChart.h"

#include <cstdint>

namespace kvx {

template <class T> class TClassCreator;

class CDataFactory;
class XChProject;

class CScenario final : public XChScenario, public XStagingParents, public CDataTNamed
{
public:
    friend class TClassCreator<CScenario>;

    /// The move messages of the chart order: (chart, neighbour) with the chart class as count.
    static constexpr int placeBeforeTag = -20;
    static constexpr int placeAfterTag = -36;
    /// The rule-link message, passed on to every hierarchy.
    static constexpr int ruleLinkTag = -52;
    /// The change mask a chart moved in the order reports.
    static constexpr int chartMovedMask = 16;
    /// The first file version whose records keep their person themselves; older files get
    /// offices.
    static constexpr std::int32_t recordPersonVersion = fileVersion8;

    // XChScenario
    int AddHierarchy(XPtr<XChHierarchy> *out) override;
    void GetCharts(XPtr<XIterator> *out) override;
    void GetPersons(XPtr<XIterator> *out) override;
    void GetHierarchies(XPtr<XIterator> *out) override;
    bool FindHierarchy(int id, XPtr<XChHierarchy> *out) override;
    int CreateHierarchy(XPtr<XChHierarchy> *out) override;
    int CreateChart(XPtr<XChart> *out, XObj *source, XObj *reference, const QString *name,
                    bool single) override;
    bool FindPerson(int id, XPtr<XChPerson> *out) override;
    int CreatePerson(XPtr<XChPerson> *out) override;

    // XStagingParents (the person links of the chart cache)
    CDataUnknown *GetStagingParentOf(CDataUnknown *person) override;
    void SetStagingParentOf(CDataUnknown *person, CDataUnknown *parent) override;
    std::vector<CDataUnknown *> GetStagingChildrenOf(CDataUnknown *person) override;

    // Persistent base
    int GetClassId() override;
    std::int64_t GetKey64() override;
    void GetChildren(int classId, XPtr<XIterator> *out) override;
    bool FindChild(int classId, int id, XPtr<XObj> *out) override;
    int ExchAttr(int tag, const void *data, int count) override;
    bool Attach() override;
    void Detach() override;
    void Finalize() override;
    bool AcceptChild(CDataUnknown *child) override;
    void RemoveChild(CDataUnknown *child) override;
    void WriteChildren(XAction &action) override;
    void OnObjectDeleted(XDataUnknown *subject) override;
    void OnObjectCreated(XDataUnknown *subject) override;
    void OnFieldTypeChanging(XObj *fieldDef, int newType) override;
    void OnFieldTypeChanged(XObj *fieldDef, int oldType) override;
    void OnFieldKindChanging(XObj *fieldDef, int newKind) override;
    void OnFieldKindChanged(XObj *fieldDef, int oldKind) override;
    void OnFieldFlagChanging(XObj *fieldDef) override;
    void OnFieldFlagChanged(XObj *fieldDef) override;
    void ApplyValueSubstitutions(int fieldDefId,
                                 std::shared_ptr<nsField::Score> substitutions) override;

    CChartCache &ChartCache() { return m_chartCache; }

private:
    CScenario(CDataUnknown *holder, int id);
    ~CScenario() override;

    /// CreateChart's work inside its step; answers the new chart's id, -1 for none.
    int makeChart(XPtr<XChart> &made, XObj *source, XObj *reference, const QString *name,
                  bool single, CDataFactory &factory, XChProject &project);
    /// Moves a chart in the order for a move message and records the move.
    void moveChart(int tag, CDataUnknown *chart, CDataUnknown *neighbour);
    /// Writes one office per distinct record of the hierarchies (for older files).
    void writeOffices(XAction &action);
    /// Calls `fn` with every child of `map`, in id order, over a copy of the map.
    template <class Fn> static void forEach(const CChildMap<CDataUnknown> &map, Fn &&fn);

    CChildMap<CDataUnknown> m_hierarchies;
    CChildMap<CDataUnknown> m_persons;
    CChartCache m_chartCache;
};

} // namespace kvx
