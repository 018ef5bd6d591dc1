#pragma once
// IDirectoryEdit: what the persons panel (the directory grid) asks of the main program for the
// changes of a chart's people and directories that are no field value (those go through
// IPersonEdit): a new person, a person placed into a vacant box, a column width kept in the
// directory, a new directory, the manage dialog of the directories. Each runs on the chart model of the document concerned as one undoable step. The
// panel finds the face through the application's service context (XChartApp::Services()).

#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

class QWidget;

namespace kvx {

class XChIndex;
class XChIndexItem;
class XChPerson;
class XChPosition;
class XChScenario;
class XProject;

class IDirectoryEdit
{
public:
    /// Makes a person of `scenario` with no values in one step "New person" into `out`; false,
    /// nothing made, for a scenario of no open document or a chart that may not be changed.
    virtual bool NewPerson(XChScenario *scenario, XPtr<XChPerson> *out) = 0;
    /// Places `person` into the vacant box `position` in one step; false, nothing changed,
    /// for a box that already names a person, objects of different documents or a chart that
    /// may not be changed.
    virtual bool PlacePerson(XChPerson *person, XChPosition *position) = 0;
    /// Keeps the width of the column `item` as `points` in one step; false when it was not
    /// kept.
    virtual bool SetIndexColumnWidth(XChIndexItem *item, int points) = 0;
    // ---- the directory design dialog ----
    /// Designs a new directory of `project` in the directory design dialog over `parent` and
    /// saves it after OK in one step, into `out`; false, nothing made, after Cancel or when none
    /// was made.
    virtual bool AddDirectory(XProject *project, QWidget *parent, XPtr<XChIndex> *out)
    {
        (void)project, (void)parent, (void)out;
        return false;
    }
    /// Edits `index` of `project` in the directory design dialog; after OK the change is one
    /// step. False, nothing changed, after Cancel.
    virtual bool ModifyDirectory(XProject *project, XChIndex *index, QWidget *parent)
    {
        (void)project, (void)index, (void)parent;
        return false;
    }
    /// Runs the manage dialog over the directories of `project`, the one of `currentId` (-1:
    /// none) selected, each change one undoable step; the id of the directory left selected,
    /// -1 for none (or when the program has no such dialog).
    virtual int ManageDirectories(XProject *project, int currentId)
    {
        (void)project, (void)currentId;
        return -1;
    }

    /// Edits the hyperlink of `person`'s value of the link field `fieldId` ("Hyperlink
    /// Properties" over `parent`: its title and its link); after OK a change of either is one
    /// step. False, nothing changed, after Cancel, for no change, a field that is no link field
    /// or a chart that may not be changed.
    virtual bool EditLink(XChPerson *person, int fieldId, QWidget *parent)
    {
        (void)person, (void)fieldId, (void)parent;
        return false;
    }

protected:
    ~IDirectoryEdit() = default;
};

} // namespace kvx
