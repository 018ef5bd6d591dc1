#pragma once
// IStagingAreaEdit: what the staging area (the panel of boxes taken out of the chart and people
// without a box) asks of the main program for every change it makes; the panel changes no
// chart itself. The application carries each change out on the chart model of the document the
// staging area belongs to, as one undoable step named "Staging Area", by the operations of the
// staging tree (SAWrap::HierarchyHolder). A change that changes nothing makes no step and
// answers false. The panel finds the face through the application's service context.

#include "Panovex/Staging/SAContent.h"
#include "Smorvale/Model/XPtr.h"

#include <QtCore/QString>

#include <vector>

class QMimeData;
class QWidget;

namespace kvx {

class XChIndex;
class XChPerson;
class XChPosition;
class XProject;

namespace SAWrap {
class HierarchyHolder;
class ItemBase;
} // namespace SAWrap

class IStagingAreaEdit
{
public:
    /// Whether `data` is a drag of boxes selected in a chart view of this program.
    virtual bool IsChartSelection(const QMimeData *data) = 0;
    /// Boxes with their branches into the staging area: before `target` with `insert`, else
    /// as its last children (the top level when `target` is null).
    virtual bool BoxesIntoStaging(SAWrap::HierarchyHolder &holder, SAWrap::ItemBase *target,
                                  std::vector<XChPosition *> &boxes, bool insert) = 0;
    /// Entries moved inside the staging area, as BoxesIntoStaging places them.
    virtual bool EntriesInsideStaging(SAWrap::HierarchyHolder &holder, SAWrap::ItemBase *target,
                                      std::vector<SAWrap::ItemBase *> &nodes, bool insert) = 0;
    /// The boxes of people into the staging area, as BoxesIntoStaging places them.
    virtual bool PeopleIntoStaging(SAWrap::HierarchyHolder &holder, SAWrap::ItemBase *target,
                                   std::vector<XPtr<XChPerson>> &people, bool insert) = 0;
    /// A new entry with a new person below `parent` (the top level when null).
    virtual bool AddEntry(SAWrap::HierarchyHolder &holder, SAWrap::ItemBase *parent) = 0;
    /// The entries deleted; their children take their places.
    virtual bool DeleteEntries(SAWrap::HierarchyHolder &holder,
                               std::vector<SAWrap::ItemBase *> &nodes) = 0;
    /// A new person for a blank entry.
    virtual bool GiveEntryPerson(SAWrap::HierarchyHolder &holder, SAWrap::ItemBase *node) = 0;
    /// The entries with their branches become boxes at `target` (as `placement` says); a copy
    /// leaves them in the staging area.
    virtual bool EntriesIntoChart(SAWrap::HierarchyHolder &holder, XChPosition *target,
                                  SAWrap::EStagingPosInsert placement,
                                  std::vector<SAWrap::ItemBase *> &nodes, bool copy) = 0;
    /// The text typed into an entry's cell as the value of the person's field; false, the value
    /// kept, for a text the field cannot read.
    virtual bool SetEntryValue(XChPerson *person, long fieldDefId, const QString &text) = 0;
    /// The staging area's columns (the fields of `index` of `project`) designed in the
    /// directory design dialog over `parent`; what OK keeps is saved as one step. True when the
    /// columns changed; false after Cancel, an OK that changed nothing, or a chart that takes no
    /// changes.
    virtual bool ModifySettings(XProject *project, XChIndex *index, QWidget *parent) = 0;

protected:
    ~IStagingAreaEdit() = default;
};

} // namespace kvx
