#pragma once
// CLoadedTemplateBit: one template file of a box-template gallery: its full path and its
// thumbnail, drawn by the chart library at four times the list's thumbnail size, scaled down to
// it, with white made transparent. A template the library cannot draw keeps an empty picture
// and is listed all the same.

#include <QtCore/QString>
#include <QtGui/QImage>

namespace kvx {
class XIFHolder;
}

namespace kvx::nmUtils::Load {

class CLoadedTemplateList;

class CLoadedTemplateBit
{
public:
    /// The thumbnail of `path` for `list` (its template type and thumbnail size), drawn with
    /// `host` (none draws no thumbnail).
    CLoadedTemplateBit(const QString &path, const CLoadedTemplateList &list, XIFHolder *host);

    const QString &Path() const { return m_path; }
    const QImage &Thumbnail() const { return m_thumbnail; }
    const CLoadedTemplateList &List() const { return m_list; }

private:
    QString m_path;
    const CLoadedTemplateList &m_list;
    QImage m_thumbnail;
};

} // namespace kvx::nmUtils::Load
