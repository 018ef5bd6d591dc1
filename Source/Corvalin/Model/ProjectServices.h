#pragma once

// The project's services to the objects it holds, reached from any model object through
// ProjectOf(object): its steps and recording, the notices a step collects, its defaults, the
// file version, its pictures, field definitions, parameters and the document's state, and the
// project itself as its model interfaces. The project implements them (each service by the
// collaborator that does the job); folders below the project ask through these alone.
//
//     if (CProjectServices *project = ProjectOf(this); project && project->Steps().IsRecording())
//
// ProjectOf costs two loads: the object's factory keeps the services of its project.

#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/IDocumentState.h"
#include "Corvalin/Model/IFileVersion.h"
#include "Corvalin/Model/IPictureSources.h"
#include "Corvalin/Model/IProjectDefaults.h"
#include "Corvalin/Model/IProjectFields.h"
#include "Corvalin/Model/IProjectNotices.h"
#include "Corvalin/Model/IProjectParameters.h"
#include "Corvalin/Model/IStepRecording.h"
#include "Smorvale/Model/XProject.h"

namespace kvx {

class CDataFactory;
class CDesignLinkMemo;
class CPerBoxFieldsMemo;
class COwnerChangeBatch;
class XChProject;

} // namespace kvx

namespace kvxutils {
class CPreparedLayoutShare;
} // namespace kvxutils

namespace kvx {

class CProjectServices final
{
public:
    struct Parts
    {
        IStepRecording &steps;
        IProjectNotices &notices;
        IProjectDefaults &defaults;
        IFileVersion &version;
        IPictureSources &pictures;
        IProjectFields &fields;
        IProjectParameters &parameters;
        IDocumentState &document;
    };

    CProjectServices(XChProject &project, CDataFactory &factory, CDataUnknown &root,
                     const Parts &parts)
        : m_project(project)
        , m_factory(factory)
        , m_root(root)
        , m_parts(parts)
    {}
    CProjectServices(const CProjectServices &) = delete;
    CProjectServices &operator=(const CProjectServices &) = delete;

    IStepRecording &Steps() const { return m_parts.steps; }
    IProjectNotices &Notices() const { return m_parts.notices; }
    IProjectDefaults &Defaults() const { return m_parts.defaults; }
    IFileVersion &Version() const { return m_parts.version; }
    IPictureSources &Pictures() const { return m_parts.pictures; }
    IProjectFields &Fields() const { return m_parts.fields; }
    IProjectParameters &Parameters() const { return m_parts.parameters; }
    IDocumentState &Document() const { return m_parts.document; }

    /// The project as its model interface (commands, steps, collections).
    XChProject &Project() const { return m_project; }
    /// The project's object factory with its recording fronts.
    CDataFactory &Factory() const { return m_factory; }
    /// The project as the root of its objects' tree.
    CDataUnknown &Root() const { return m_root; }

    /// The memo of the default design's link for new field values; null unless a maker of
    /// many values holds one installed (DesignLinkMemo.h).
    CDesignLinkMemo *DesignLinkMemo() const { return m_linkMemo; }
    /// Installs `memo` (null: none) and returns the one it replaces.
    CDesignLinkMemo *ExchangeDesignLinkMemo(CDesignLinkMemo *memo)
    {
        CDesignLinkMemo *before = m_linkMemo;
        m_linkMemo = memo;
        return before;
    }

    /// The memo of whether any field keeps its values per box; null unless a maker of many
    /// boxes holds one installed (PerBoxFieldsMemo.h).
    CPerBoxFieldsMemo *PerBoxFieldsMemo() const { return m_perBoxMemo; }
    /// Installs `memo` (null: none) and returns the one it replaces.
    CPerBoxFieldsMemo *ExchangePerBoxFieldsMemo(CPerBoxFieldsMemo *memo)
    {
        CPerBoxFieldsMemo *before = m_perBoxMemo;
        m_perBoxMemo = memo;
        return before;
    }

    /// The batch of new fields' owner changes a maker of many fields gathers; null unless it
    /// holds one installed (SubCharts/OwnerChangeBatch.h).
    COwnerChangeBatch *OwnerChangeBatch() const { return m_ownerBatch; }
    /// Installs `batch` (null: none) and returns the one it replaces.
    COwnerChangeBatch *ExchangeOwnerChangeBatch(COwnerChangeBatch *batch)
    {
        COwnerChangeBatch *before = m_ownerBatch;
        m_ownerBatch = batch;
        return before;
    }

    /// The prepared box layouts a pass over many boxes shares; null unless such a pass holds
    /// one installed (LayoutPrep/PreparedLayoutShare.h).
    kvxutils::CPreparedLayoutShare *PreparedLayoutShare() const { return m_layoutShare; }
    /// Installs `share` (null: none) and returns the one it replaces.
    kvxutils::CPreparedLayoutShare *ExchangePreparedLayoutShare(
        kvxutils::CPreparedLayoutShare *share)
    {
        kvxutils::CPreparedLayoutShare *before = m_layoutShare;
        m_layoutShare = share;
        return before;
    }

private:
    XChProject &m_project;
    CDataFactory &m_factory;
    CDataUnknown &m_root;
    Parts m_parts;
    CDesignLinkMemo *m_linkMemo = nullptr;
    CPerBoxFieldsMemo *m_perBoxMemo = nullptr;
    COwnerChangeBatch *m_ownerBatch = nullptr;
    kvxutils::CPreparedLayoutShare *m_layoutShare = nullptr;
};

/// The services of the project `object` belongs to (the project itself included); null for an
/// object of no project.
inline CProjectServices *ProjectOf(const CDataUnknown *object)
{
    const CDataHolder *factory = object ? object->GetFactory() : nullptr;
    return factory ? factory->ProjectServices() : nullptr;
}

inline CProjectServices *ProjectOf(XObj *object)
{
    return object ? ProjectOf(object->AsDataUnknown()) : nullptr;
}

/// The project `object` belongs to (the project itself included) as its model interface; null
/// for an object of no project.
inline XChProject *ChProjectOf(const CDataUnknown *object)
{
    CProjectServices *services = ProjectOf(object);
    return services ? &services->Project() : nullptr;
}

/// The project of any model object (the project itself included) as its model interface; null
/// for an object that belongs to no project.
XProject *XGetProject(XObj *object);

} // namespace kvx
