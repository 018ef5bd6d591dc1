// The project's version information: file type, document texts, identifier, dates, authors.

#include <algorithm>
#include <vector>

#include <QDateTime>
#include <QUuid>

#include "Corvalin/Model/Author.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectResult.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx {

namespace {

// The attributes of the dates in the project's attribute exchange.
constexpr int tagDate1 = 56;
constexpr int tagDateFlags = 97; ///< two bytes: date 1 set, date 2 set

std::int32_t signExtend16(std::uint32_t bits)
{
    return static_cast<std::int16_t>(bits & 0xFFFFu);
}

} // namespace

void CProject::GetDisplayName(XVariant &out)
{
    out.SetText(u"--Project--");
}

double CProject::CurrentDateTime()
{
    static const QDateTime origin(QDate(1899, 12, 30), QTime(0, 0));
    const QDateTime now = QDateTime::currentDateTime();
    // Local wall-clock time, whatever the offset of the origin was.
    const qint64 ms = origin.date().daysTo(now.date()) * qint64(86400000) +
                      now.time().msecsSinceStartOfDay();
    return static_cast<double>(ms) / 86400000.0;
}

int CProject::GetFileType()
{
    return signExtend16(static_cast<std::uint32_t>(m_fileTypeWord));
}

int CProject::GetTemplateType()
{
    if (!IsTemplateFileType(GetFileType()))
        return -1;
    return signExtend16(static_cast<std::uint32_t>(m_fileTypeWord) >> 16);
}

void CProject::SetFileType(int fileType, int templateType)
{
    if (IsTemplateFileType(fileType)) {
        m_fileTypeWord = static_cast<std::int32_t>(
            ((static_cast<std::uint32_t>(templateType) & 0xFFFFu) << 16) |
            (static_cast<std::uint32_t>(fileType) & 0xFFFFu));
    } else {
        m_fileTypeWord = fileType;
    }
    m_templateType = templateType;
}

int CProject::GetEffectiveTemplateType()
{
    return m_templateType != -1 ? m_templateType : GetTemplateType();
}

void CProject::SetProductName(const QString &name)
{
    m_productName = name.isNull() ? QString::fromUtf16(currentProductName) : name;
}

bool CProject::GetVersionText1(QString &out)
{
    out = m_versionText1;
    return !out.isEmpty();
}

void CProject::SetVersionText1(const QString &text)
{
    m_versionText1 = text;
    RecordObjectChange(this, versionChangeFlag);
}

bool CProject::GetVersionText2(QString &out)
{
    out = m_versionText2;
    return !out.isEmpty();
}

void CProject::SetVersionText2(const QString &text)
{
    m_versionText2 = text;
    RecordObjectChange(this, versionChangeFlag);
}

bool CProject::GetIdentity(QUuid &out)
{
    if (m_projectId.isNull())
        m_projectId = QUuid::createUuid();
    out = m_projectId;
    return !out.isNull();
}

bool CProject::GetDate(int which, double &out)
{
    switch (which) {
    case 0:
        out = m_creationDate;
        return true;
    case 1:
        out = m_date1;
        return m_datesValid[0] != 0;
    case 2:
        out = m_date2;
        return m_datesValid[1] != 0;
    default:
        out = Now();
        return true;
    }
}

void CProject::SetDate1(double date)
{
    const std::uint8_t oldFlags[2] = {m_datesValid[0], m_datesValid[1]};
    const std::uint8_t newFlags[2] = {1, m_datesValid[1]};
    const double oldDate = m_date1;
    RecordChange(this, tagDateFlags, oldFlags, newFlags, 2, 2);
    RecordChange(this, tagDate1, &oldDate, &date, 0, 0);
    m_datesValid[0] = 1;
    m_date1 = date;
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
