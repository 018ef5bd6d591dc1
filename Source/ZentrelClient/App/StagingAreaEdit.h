#pragma once
// CStagingAreaEdit: the application's answer to the staging area (IStagingAreaEdit). Each
// change runs on the chart model of the document the staging area's hierarchy belongs to, as
// one undoable step "Staging Area", by the staging tree's own operations; a change that
// changes nothing (a box that refuses the new box, entries of no open document, a chart that
// takes no changes) is rolled back and answers false, so no empty step is left. Its settings
// changed in the directory design dialog are one step "Modify Staging Area panel".

#include "Panovex/Staging/IStagingAreaEdit.h"

namespace kvx {

class CZTModel;
class IChartModelFinder;

class CStagingAreaEdit final : public IStagingAreaEdit
{
public:
    explicit CStagingAreaEdit(IChartModelFinder &models)
        : m_models(models)
    {}

    bool IsChartSelection(const QMimeData *data) override;
    bool BoxesIntoStaging(SAWrap::HierarchyHolder &holder, SAWrap::ItemBase *target,
                          std::vector<XChPosition *> &boxes, bool insert) override;
    bool EntriesInsideStaging(SAWrap::HierarchyHolder &holder, SAWrap::ItemBase *target,
                              std::vector<SAWrap::ItemBase *> &nodes, bool insert) override;
    bool PeopleIntoStaging(SAWrap::HierarchyHolder &holder, SAWrap::ItemBase *target,
                           std::vector<XPtr<XChPerson>> &people, bool insert) override;
    bool AddEntry(SAWrap::HierarchyHolder &holder, SAWrap::ItemBase *parent) override;
    bool DeleteEntries(SAWrap::HierarchyHolder &holder,
                       std::vector<SAWrap::ItemBase *> &nodes) override;
    bool GiveEntryPerson(SAWrap::HierarchyHolder &holder, SAWrap::ItemBase *node) override;
    bool EntriesIntoChart(SAWrap::HierarchyHolder &holder, XChPosition *target,
                          SAWrap::EStagingPosInsert placement,
                          std::vector<SAWrap::ItemBase *> &nodes, bool copy) override;
    bool SetEntryValue(XChPerson *person, long fieldDefId, const QString &text) override;
    bool ModifySettings(XProject *project, XChIndex *index, QWidget *parent) override;

private:
    /// The editable model of the holder's hierarchy; null for none.
    CZTModel *modelOf(SAWrap::HierarchyHolder &holder);
    /// Runs `change` in one step "Staging Area" on `model`; a change that answers false is
    /// rolled back.
    template <class Change> bool inStep(CZTModel *model, Change change);

    IChartModelFinder &m_models;
};

} // namespace kvx
