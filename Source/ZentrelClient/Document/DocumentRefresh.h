#pragma once
// CDocumentRefresh: the document's Refresh Data. Whether the chart can be refreshed is asked of
// the data-source refresh (IDataSourceRefresh, installed by the data-source subsystem; without
// one the chart has no data source) once per document and kept; the command is enabled when
// the answer was yes and the project's file record holds a source value. Before a refresh that
// would clear what the user keeps, the track-changes warning asks: entries in the staging
// panel (1007), a change list (883), or both (1008); the user may ask for a backup first. A
// refresh that keeps an archive (the refresh settings' bit 0x4), or one with nothing to lose,
// asks nothing.

#include <cstdint>

namespace kvx {

class CZentrelDoc;
class XProject;

/// The refresh of a chart from its data source, as the data-source subsystem gives it.
class IDataSourceRefresh
{
public:
    /// Whether `project` has a data source that can be refreshed.
    virtual bool HasRefreshableSource(XProject *project) = 0;
    /// Refreshes `document` from its data source (a document without a path is refused);
    /// whether it was refreshed.
    virtual bool Refresh(CZentrelDoc &document) = 0;

protected:
    ~IDataSourceRefresh() = default;
};

class CDocumentRefresh
{
public:
    /// What Refresh Data came to.
    enum class EResult : int {
        Refreshed,    ///< the data-source refresh ran and answered yes
        NotRefreshed, ///< it ran and answered no
        NoSource,     ///< no project, no data source or no refresh installed
        Declined,     ///< the user did not confirm the warning
        BackupFailed, ///< the backup the user asked for failed: nothing was refreshed
    };
    explicit CDocumentRefresh(CZentrelDoc &document)
        : m_document(document)
    {}

    /// The data-source refresh the document uses (not owned; null: none).
    /// The refresh installed; what an earlier one answered about the data source is asked
    /// again of it.
    void SetSource(IDataSourceRefresh *source)
    {
        if (source != m_pSource)
            m_nState = -1;
        m_pSource = source;
    }
    /// The data-source state: -1 not asked yet, 0 no data source, 1 a data source.
    int DataSourceState() const { return m_nState; }
    /// The update rule: asked once, then kept.
    bool CanRefresh();
    EResult RefreshData();

private:
    bool HasStagingEntries(XProject *project) const;

    CZentrelDoc &m_document;
    IDataSourceRefresh *m_pSource = nullptr;
    int m_nState = -1;
};

} // namespace kvx
