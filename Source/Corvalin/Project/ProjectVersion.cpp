// The project's version information: file type, document texts, identifier, dates, authors.

#include "Corvalin/Model/Author.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectResult.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectImpl_p.h"
#include "Platform/DateTime/OleDate.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"

#include <QUuid>

#include <algorithm>
#include <vector>

namespace kvx {

namespace {

// The attributes of the dates in the project's attribute exchange.
constexpr int tagDate1 = 56;
constexpr int tagDateFlags = 97; ///< two bytes: date 1 set, date 2 set

} // namespace

void CProject::GetDisplayName(XVariant &out)
{
    out.SetText(u"--Project--");
}

int CProject::GetFileType()
{
    return m_impl->version.FileType();
}

int CProject::GetTemplateType()
{
    return m_impl->version.TemplateType();
}

bool CProject::GetVersionText1(QString &out)
{
    out = m_impl->version.Text1();
    return !out.isEmpty();
}

void CProject::SetVersionText1(const QString &text)
{
    m_impl->version.Text1() = text;
    RecordObjectChange(this, versionChangeFlag);
}

bool CProject::GetVersionText2(QString &out)
{
    out = m_impl->version.Text2();
    return !out.isEmpty();
}

void CProject::SetVersionText2(const QString &text)
{
    m_impl->version.Text2() = text;
    RecordObjectChange(this, versionChangeFlag);
}

bool CProject::GetIdentity(QUuid &out)
{
    out = m_impl->version.Identity();
    return !out.isNull();
}

bool CProject::GetDate(int which, double &out)
{
    if (which >= 0 && which <= 2)
        return m_impl->version.GetDate(which, out);
    out = m_impl->holderServices.Now();
    return true;
}

void CProject::SetDate1(double date)
{
    const std::uint8_t oldFlags[2] = {m_impl->version.DatesValid()[0],
                                      m_impl->version.DatesValid()[1]};
    const std::uint8_t newFlags[2] = {1, m_impl->version.DatesValid()[1]};
    const double oldDate = m_impl->version.Date1();
    RecordChange(this, tagDateFlags, oldFlags, newFlags, 2, 2);
    RecordChange(this, tagDate1, &oldDate, &date, 0, 0);
    m_impl->version.DatesValid()[0] = 1;
    m_impl->version.Date1() = date;
    RecordObjectChange(this, versionChangeFlag);
}

void CProject::GetAuthors(XPtr<XIterator> *out)
{
    GetChildren(ciAuthor, out);
}

void CProject::AddAuthor(const QString &name, const QString &email)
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
    if (!CreateByClass(this, ciAuthor, id, &made) || !made || !InsertObject(made.Get())) {
        SetResult(prCreationFailed, false); // the list keeps what it had
        return;
    }
    auto *author = dynamic_cast<CAuthor *>(made.Get());
    if (!author)
        return;
    // A null text counts as the empty text.
    if (QString::fromUtf16(author->GetName()) != name ||
        QString::fromUtf16(author->GetEmail()) != email)
        RecordObjectChange(this, versionChangeFlag);
    author->ExchAttr(CAuthor::tagName, name.utf16(), 0);
    author->ExchAttr(CAuthor::tagEmail, email.utf16(), 0);
}

} // namespace kvx
