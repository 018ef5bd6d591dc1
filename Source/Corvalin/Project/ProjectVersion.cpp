// The project's version information as the model interface hands it out.

#include "Corvalin/Project/ProjectVersion.h"

#include "Corvalin/Model/Author.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/FileVersion.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectVersionInfo.h"
#include "Smorvale/Model/XIterator.h"

#include <QString>
#include <QUuid>

#include <algorithm>
#include <vector>

namespace kvx {

CProjectVersion::CProjectVersion(CProject &project, CProjectVersionInfo &info)
    : m_project(project)
    , m_info(info)
{}

CDataUnknown *CProjectVersion::AsDataUnknown()
{
    return m_project.AsDataUnknown();
}

unsigned long CProjectVersion::AddRef()
{
    return m_project.AddRef();
}

unsigned long CProjectVersion::Release()
{
    return m_project.Release();
}

int CProjectVersion::GetFileType()
{
    return m_info.FileType();
}

int CProjectVersion::GetTemplateType()
{
    return m_info.TemplateType();
}

bool CProjectVersion::GetVersionText1(QString &out)
{
    out = m_info.Text1();
    return !out.isEmpty();
}

void CProjectVersion::SetVersionText1(const QString &text)
{
    m_info.Text1() = text;
    m_project.RecordObjectChange(&m_project, versionChangeFlag);
}

bool CProjectVersion::GetVersionText2(QString &out)
{
    out = m_info.Text2();
    return !out.isEmpty();
}

void CProjectVersion::SetVersionText2(const QString &text)
{
    m_info.Text2() = text;
    m_project.RecordObjectChange(&m_project, versionChangeFlag);
}

bool CProjectVersion::GetIdentity(QUuid &out)
{
    out = m_info.Identity();
    return !out.isNull();
}

void CProjectVersion::GetAuthors(XPtr<XIterator> *out)
{
    m_project.GetChildren(ciAuthor, out);
}

void CProjectVersion::AddAuthor(const QString &name, const QString &email)
{
    // The new author's id is the number of authors; when an author kept that id (one before it
    // was deleted), it takes the next id after the largest, so that no author is replaced.
    std::vector<CDataUnknown *> authors;
    XPtr<XIterator> list;
    GetAuthors(&list);
    int largest = -1;
    XPtr<XObj> element;
    while (list && list->Next(element)) {
        if (CDataUnknown *author = element ? element->AsDataUnknown() : nullptr) {
            authors.push_back(author);
            largest = std::max(largest, author->GetId());
        }
    }
    int id = static_cast<int>(authors.size());
    for (CDataUnknown *author : authors) {
        if (author->GetId() == id)
            id = largest + 1;
    }

    XPtr<CDataUnknown> made;
    if (!CDataHolder::CreateByClass(&m_project, ciAuthor, id, &made) || !made ||
        !m_project.InsertObject(made.Get())) {
        m_project.SetResult(prCreationFailed, false); // the list keeps what it had
        return;
    }
    auto *author = ExactCast<CAuthor>(made.Get());
    if (!author)
        return;
    // A null text counts as the empty text.
    if (QString::fromUtf16(author->GetName()) != name ||
        QString::fromUtf16(author->GetEmail()) != email)
        m_project.RecordObjectChange(&m_project, versionChangeFlag);
    author->ExchAttr(CAuthor::tagName, name.utf16(), 0);
    author->ExchAttr(CAuthor::tagEmail, email.utf16(), 0);
}

} // namespace kvx
