#pragma once
// CLoadedTemplateList: the templates of one type in a folder, as a gallery lists them, one list
// for the process: made the first time a gallery of the folder opens and kept until the process
// ends. Every refresh appends the template files of the folder not yet listed, in the order the
// folder gives them; a file that leaves the folder stays listed for the rest of the session. A
// file is taken when the engine reads it as a template of the list's type; a chart, another
// template type or an unreadable file is not listed.

#include <QtCore/QSize>
#include <QtCore/QString>

#include <memory>
#include <vector>

namespace kvx {
class XIFHolder;
}

namespace kvx::nmUtils::Load {

class CLoadedTemplateBit;

class CLoadedTemplateList
{
public:
    /// The box templates' type.
    static constexpr int kBoxTemplate = 1;
    /// The side of a thumbnail, in pixels.
    static constexpr int kThumbnailSide = 50;

    /// The list of `folder` (a trailing "/" is added) for templates of `templateType`.
    CLoadedTemplateList(const QString &folder, int templateType);
    ~CLoadedTemplateList();
    CLoadedTemplateList(const CLoadedTemplateList &) = delete;
    CLoadedTemplateList &operator=(const CLoadedTemplateList &) = delete;

    /// The process's list of box templates in `folder`, made on the first call (and made anew
    /// for another folder); none for an empty folder name.
    static CLoadedTemplateList *BoxTemplates(const QString &folder);
    /// The process's list as it stands; none before a gallery made it.
    static CLoadedTemplateList *Current();

    /// Appends the folder's template files not listed yet; their thumbnails drawn with `host`.
    void Refresh(XIFHolder *host);
    /// Whether the engine reads `path` as a template of `templateType`.
    static bool IsTemplateOfType(const QString &path, int templateType);

    const QString &Folder() const { return m_folder; }
    int TemplateType() const { return m_nTemplateType; }
    QSize ThumbnailSize() const { return {kThumbnailSide, kThumbnailSide}; }
    int GetCount() const { return int(m_entries.size()); }
    /// The entry at `index`; none outside the list.
    std::shared_ptr<CLoadedTemplateBit> GetAt(int index) const;

private:
    std::vector<std::shared_ptr<CLoadedTemplateBit>> m_entries;
    QString m_folder;
    int m_nTemplateType;
};

} // namespace kvx::nmUtils::Load
