#pragma once

// kvx::CSaveFilter: decides what a save writes and serves the writer as its sink. Built from
// the save request (XSaveChoice) and the byte sink for one save, it prepares the project to
// write: the source project itself, a full copy of it (option 0x100), or a new project that
// holds only a chart, a sub-chart or a selection with the objects they need; then it applies
// the request's option bits to that project, each inside an undo step of its own. When
// nothing could be prepared the root object is null and the save answers -5.

#include "Corvalin/Boundary/XSaveFilter.h"
#include "Smorvale/Model/XObj.h"
#include "Smorvale/Model/XPtr.h"

#include <utility>
#include <vector>

class XSaveBytes;

namespace kvx {

class CCopyStorage;
class CProject;
class CSaveSubChartSelection;
class XSaveChoice;

class CSaveFilter final : public XSaveFilter, public CObj
{
public:
    /// Option bits of a save request (its enumFlags).
    enum EOption : int {
        soSettingsCleanUp = 0x1,
        soDropFormulas = 0x2,
        soTidyFieldDefs = 0x4,
        soEmbedPictures = 0x8,
        soDropKind7Drawings = 0x10,
        soFullCopy = 0x100,
    };

    /// Prepares the project; `choice` and `sink` are borrowed for the filter's life. Never
    /// throws on its own: a failure leaves no prepared project.
    CSaveFilter(XSaveChoice *choice, XSaveBytes *sink);
    ~CSaveFilter() override;

    bool GetClassList(int classId, XPtr<XIterator> *out) override;
    XObj *GetRootObject() override;
    long Write(const void *data, long count) override;

    /// The project prepared (null when none), and the source project it was made from.
    CProject *PreparedProject() const { return m_prepared.Get(); }
    CProject *SourceProject() const { return m_source.Get(); }

private:
    /// Objects an option step changed, each with the key it is announced with afterwards.
    using ChangedObjects = std::vector<std::pair<XPtr<XObj>, int>>;

    void prepare(XSaveChoice *choice);
    /// Marks the request's class lists and extra objects in `copier`, runs it and keeps
    /// exactly the listed field definitions; false when nothing was prepared.
    bool copyInto(CCopyStorage &copier, XSaveChoice *choice);
    void markClassList(CCopyStorage &copier, XSaveChoice *choice, int classId);
    void keepListedFieldDefs(XSaveChoice *choice);
    void applyOptions(int options, bool autoRecalcWasClear);
    /// Every formula field becomes a plain field; automatic recalculation ends as it was.
    void dropFormulas(bool autoRecalcWasClear, bool undoable);
    /// Without tracked changes: the charts' box designs are set again from their own
    /// sub-charts and the field definitions nothing refers to are deleted.
    void tidyFieldDefs(bool undoable, ChangedObjects &changed);
    /// Adds to `changed` the objects of `classId` the running step deleted, as its change
    /// recorder knows them (none without one), under `key`.
    void rememberDeleted(int classId, int key, ChangedObjects &changed);
    void copyPathFromSource();
    /// Lets the prepared project go, taking apart one that was made for the save.
    void dropPrepared();

    XSaveChoice *m_preparedChoice = nullptr;
    XSaveBytes *m_sink;
    XPtr<CProject> m_source;
    XPtr<CProject> m_prepared;
    /// The selection made for a request that names a sub-chart.
    XPtr<CSaveSubChartSelection> m_subChartSelection;
};

} // namespace kvx
