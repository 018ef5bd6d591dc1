#include "Corvalin/Model/Author.h"

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/FieldTable.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XProject.h"

namespace kvx {

namespace {

const char16_t *textOf(const QString &text)
{
    return reinterpret_cast<const char16_t *>(text.utf16());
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

// The records of an author, in the order they are written; any of them reports change 4.
struct CAuthorFields
{
    static constexpr int changed = 4;
    static constexpr fieldtable::FieldRow<CAuthor> rows[] = {
        fieldtable::described(fieldtable::text<&CAuthor::m_name>(CAuthor::tagName), changed,
                              "name"),
        fieldtable::described(fieldtable::text<&CAuthor::m_email>(CAuthor::tagEmail), changed,
                              "email"),
        fieldtable::described(fieldtable::text<&CAuthor::m_thirdText>(CAuthor::tagThirdText),
                              changed, "third-text"),
        fieldtable::described(fieldtable::field<&CAuthor::m_date>(CAuthor::tagDate), changed,
                              "date"),
    };
};

int CAuthor::ExchAttr(int tag, const void *data, int count)
{
    if (fieldtable::FindFieldRow<CAuthor>(CAuthorFields::rows, tag)) {
        fieldtable::ReadFieldRecord<CAuthor>(CAuthorFields::rows, *this, tag, data, count);
        return CAuthorFields::changed;
    }
    CDataHolded::ExchAttr(tag, data, count);
    return 0;
}

ERecordFault CAuthor::CheckField(int tag, const void *data, int count)
{
    return fieldtable::CheckFieldRecord<CAuthor>(CAuthorFields::rows, tag, data, count);
}

void CAuthor::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CAuthor>(CAuthorFields::rows, *this, action,
                                           fieldtable::WrittenVersion(action));
    CDataHolded::WriteOwnFields(action);
}

} // namespace kvx
