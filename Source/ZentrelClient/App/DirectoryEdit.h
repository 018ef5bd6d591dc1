#pragma once
// CDirectoryEdit: the application's answer to the persons panel (IDirectoryEdit). Each change
// runs on the chart model of the document its objects belong to as one undoable step: a new
// person of a scenario, an unassigned person placed into a vacant box ("Place person": a box
// that names a person already keeps it), the width of a directory column, a new directory
// with a column for every field a directory shows, a directory designed in the directory
// design dialog, new or changed, saved after OK as one step, and the manage dialog of the
// directories (DirectoryManage.cpp), each change of it one step "Edit directory", and a
// person's hyperlink edited in "Hyperlink Properties" (its title and link one step).

#include "Panovex/Panels/IDirectoryEdit.h"

namespace kvx {

class IChartModelFinder;

class CDirectoryEdit final : public IDirectoryEdit
{
public:
    explicit CDirectoryEdit(IChartModelFinder &models)
        : m_models(models)
    {}

    bool NewPerson(XChScenario *scenario, XPtr<XChPerson> *out) override;
    bool PlacePerson(XChPerson *person, XChPosition *position) override;
    bool SetIndexColumnWidth(XChIndexItem *item, int points) override;
    bool AddDirectory(XProject *project, QWidget *parent, XPtr<XChIndex> *out) override;
    bool ModifyDirectory(XProject *project, XChIndex *index, QWidget *parent) override;
    int ManageDirectories(XProject *project, int currentId) override;
    bool EditLink(XChPerson *person, int fieldId, QWidget *parent) override;

private:
    IChartModelFinder &m_models;
};

} // namespace kvx
