#include "Corvalin/Model/Author.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XProject.h"

#include <cstring>

namespace kvx {

namespace {

const char16_t *textOf(const QString &text)
{
    return reinterpret_cast<const char16_t *>(text.utf16());
}

// Takes a text attribute: `count` units, or up to the terminating zero when count is not
// positive. No data leaves the text as it was.
void takeText(QString &text, const void *data, int count)
{
    if (!data)
        return;
    const auto *units = static_cast<const char16_t *>(data);
    text = count > 0 ? QString(reinterpret_cast<const QChar *>(units), count)
                     : QString::fromUtf16(units);
}

void writeText(XAction &action, int tag, const QString &text)
{
    action.OnField(tag, text.utf16(), static_cast<int>(text.size()));
}

} // namespace

namespace {
const TClassCreator<CAuthor> g_authorCreator(ciAuthor, "CAuthor");
}

CAuthor::CAuthor(CDataUnknown *holder, int id)
    : CDataHolded(holder, id)
{
    CDataHolder *factory = GetFactory();
    m_date = factory ? factory->CurrentDate() : CDataHolder::SystemDate();
}

CAuthor::~CAuthor() = default;

const char16_t *CAuthor::GetName()
{
    return textOf(m_name);
}

const char16_t *CAuthor::GetEmail()
{
    return textOf(m_email);
}

double CAuthor::GetDate()
{
    return m_date;
}

const char16_t *CAuthor::GetThirdText()
{
    return textOf(m_thirdText);
}

const char16_t *CAuthor::GetProjectText1()
{
    return projectText(CProjectStyle::mText1, m_projectTexts[0]);
}

const char16_t *CAuthor::GetProjectText3()
{
    return projectText(CProjectStyle::mText3, m_projectTexts[1]);
}

const char16_t *CAuthor::GetProjectText4()
{
    return projectText(CProjectStyle::mText4, m_projectTexts[2]);
}

const char16_t *CAuthor::projectText(std::int32_t member, QString &out)
{
    out.clear();
    CDataHolder *factory = GetFactory();
    XProject *project = factory ? factory->GetProject() : nullptr;
    CDataUnknown *persistent = project ? project->AsDataUnknown() : nullptr;
    if (persistent) {
        // The project keeps its own properties; asking with one bit fills just that member.
        XPropAuto<CProjectStyleProp> style(member);
        if (persistent->GetProp(&style, false) && (style.GetMembers() & member)) {
            const XVariant *value = style.ValueOf(member);
            if (value && value->GetKind() == xvText)
                out = value->GetText();
        }
    }
    return textOf(out);
}

int CAuthor::GetClassId()
{
    return ciAuthor;
}

int CAuthor::ExchAttr(int tag, const void *data, int count)
{
    switch (tag) {
    case tagName:
        takeText(m_name, data, count);
        return 4;
    case tagEmail:
        takeText(m_email, data, count);
        return 4;
    case tagThirdText:
        takeText(m_thirdText, data, count);
        return 4;
    case tagDate:
        if (data)
            std::memcpy(&m_date, data, sizeof m_date);
        return 4;
    default:
        CDataHolded::ExchAttr(tag, data, count);
        return 0;
    }
}

void CAuthor::WriteOwnFields(XAction &action)
{
    writeText(action, tagName, m_name);
    writeText(action, tagEmail, m_email);
    writeText(action, tagThirdText, m_thirdText);
    action.OnField(tagDate, &m_date, 0);
    CDataHolded::WriteOwnFields(action);
}

} // namespace kvx
