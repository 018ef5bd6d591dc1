#include "Panovex/Profile/XFieldVal.h"

#include "Panovex/Profile/ProfileRow.h"
#include "Panovex/Profile/ProfileValueEntry.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XLocaleInfo.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"

namespace kvx {
namespace {

/// The further type that takes no typed text.
constexpr int kFurtherType = 7;

XProject *fieldValProjectOf(XChFieldDef *definition)
{
    auto *object = definition ? dynamic_cast<XObject *>(definition) : nullptr;
    return object ? object->GetProject() : nullptr;
}

/// The number a date field starts with: today in the host's locale; 0 without one.
double fieldValToday(XChFieldDef *definition)
{
    XProject *project = fieldValProjectOf(definition);
    XIFHolder *host = project ? project->GetHolder() : nullptr;
    XLocaleInfo *locale = host ? host->getLocaleInfo() : nullptr;
    return locale ? locale->CurrentDate() : 0.0;
}

} // namespace

CXFieldVal::CXFieldVal(XChFieldDef *definition)
    : m_definition(definition)
{
    CFieldDef *field = CFieldDef::Of(definition);
    if (!field)
        return;
    if (CFieldDef::ValueKindOf(field->FieldType()) == xvDate)
        m_value.SetDate(fieldValToday(definition));
    else if (field->FieldType() != 3 && field->FieldType() != 4)
        field->GetEmptyValue(m_value); // money and amounts start with nothing
}

CXFieldVal::CXFieldVal(XChFieldVal *value)
{
    if (!value)
        return;
    value->GetFieldDef(&m_definition);
    XPropAuto<CFieldValStyleProp> style(CFieldValStyle::mLink);
    if (value->GetStyle(style) && (style.m_members & CFieldValStyle::mLink) &&
        style.m_link.GetKind() == xvText)
        m_link = style.m_link.GetText();
    if (CDataUnknown *data = static_cast<XObj *>(value)->AsDataUnknown())
        data->GetValue(m_value);
}

CXFieldVal::~CXFieldVal() = default;

CXFieldVal::CXFieldVal(const CXFieldVal &other) = default;

CXFieldVal &CXFieldVal::operator=(const CXFieldVal &other) = default;

bool CXFieldVal::isLink() const
{
    XChFieldDef *definition = m_definition.Get();
    return definition && CProfileRow::IsLinkField(*definition);
}

void CXFieldVal::setLink(const QString &link)
{
    m_link = link;
    m_dirty |= dirtyLink;
}

void CXFieldVal::changeValue(const XVariant &value)
{
    m_value = value;
    m_dirty |= dirtyValue | dirtyText;
}

void CXFieldVal::setStr(const QString &text)
{
    XVariant value;
    value.SetText(text);
    changeValue(value);
}

void CXFieldVal::setLong(std::int32_t number)
{
    XVariant value;
    value.SetInt(number);
    changeValue(value);
}

void CXFieldVal::setMoney(std::int64_t tenThousandths)
{
    XVariant value;
    value.SetMoney(tenThousandths);
    changeValue(value);
}

void CXFieldVal::setDouble(double number)
{
    // SetAmount keeps a double or a date as it is and makes any other value a double.
    m_value.SetAmount(number);
    m_dirty |= dirtyValue | dirtyText;
}

void CXFieldVal::setDateTime(double oleDate)
{
    setDouble(oleDate);
}

bool CXFieldVal::getXPicture(XPtr<kvxpu::IPUPicture> *out) const
{
    auto *picture = m_value.GetKind() == xvObject
                        ? dynamic_cast<kvxpu::IPUPicture *>(m_value.GetObject())
                        : nullptr;
    if (out)
        *out = picture;
    return picture != nullptr;
}

zt::IZtImage *CXFieldVal::getZtImage() const
{
    XPtr<kvxpu::IPUPicture> picture;
    return getXPicture(&picture) ? picture->GetImage() : nullptr;
}

void CXFieldVal::getFormatedValue(QString &out) const
{
    out.clear();
    CFieldDef *field = CFieldDef::Of(m_definition.Get());
    XVariant shown = m_value;
    if (field && field->FormatValue(shown) && shown.GetKind() == xvText)
        out = shown.GetText();
}

const QString &CXFieldVal::getFormatedValue()
{
    // Worked out once after each change of the value.
    if (m_dirty & dirtyText) {
        getFormatedValue(m_formatted);
        m_dirty &= ~dirtyText;
    }
    return m_formatted;
}

bool CXFieldVal::IsValid(XChartApp *app, XChFieldDef *definition, CXFieldVal &value,
                         const QString &text)
{
    const int type = definition ? definition->FieldType() : 0;
    if (type == 5 || type == kFurtherType)
        return false;
    if (type < 1 || type > 6)
        return true; // a type this does not know takes any text and keeps its value
    // A money, amount or date field refuses an empty text here and keeps its value.
    const bool typed = type == 3 || type == 4 || type == 6;
    if (typed && text.trimmed().isEmpty())
        return false;
    XVariant read;
    if (CProfileValueEntry::Read(text, type, definition, app, read) !=
        CProfileValueEntry::EEntry::Read)
        return false;
    if (type == 4 || type == 6)
        value.setDouble(read.GetDouble()); // a date stays a date
    else
        value.changeValue(read);
    return true;
}

CXFieldValVector::CXFieldValVector() = default;

CXFieldValVector::CXFieldValVector(XProject *project, int owner)
{
    auto *chart = project ? dynamic_cast<XChProject *>(project) : nullptr;
    if (!chart || owner != kPersonOwner)
        return;
    XPtr<XIterator> definitions;
    chart->GetFieldDefs(&definitions);
    if (!definitions)
        return;
    definitions->xiRestart();
    for (XPtr<XObj> each; definitions->Next(each);)
        if (XChFieldDef *definition = each ? each->AsFieldDef() : nullptr;
            definition && definition->GetKind() == kPersonOwner)
            Add(definition);
}

CXFieldValVector::CXFieldValVector(XChPerson *person)
{
    CDataUnknown *data = person ? static_cast<XObj *>(person)->AsDataUnknown() : nullptr;
    CPerson *own = data ? data->AsPerson() : nullptr;
    if (!own)
        return;
    XPtr<XIterator> values;
    own->GetFieldValues(&values);
    if (!values)
        return;
    values->xiRestart();
    for (XPtr<XObj> each; values->Next(each);)
        if (auto *value = each ? dynamic_cast<XChFieldVal *>(each.Get()) : nullptr)
            m_values.push_back(std::make_unique<CXFieldVal>(value));
}

CXFieldValVector::~CXFieldValVector()
{
    // The last value goes first.
    while (!m_values.empty())
        m_values.pop_back();
}

CXFieldVal *CXFieldValVector::Add(XChFieldDef *definition)
{
    m_values.push_back(std::make_unique<CXFieldVal>(definition));
    return m_values.back().get();
}

XProject *CXFieldValVector::getXProject() const
{
    return m_values.empty() ? nullptr : fieldValProjectOf(m_values.front()->getFieldDef());
}

bool CXFieldValVector::isSameXChart(const CXFieldValVector &other) const
{
    if (m_values.empty() || m_values.size() != other.m_values.size())
        return false;
    return getXProject() == other.getXProject();
}

void CXFieldValVector::setReadOnly()
{
    for (const std::unique_ptr<CXFieldVal> &value : m_values)
        value->setReadOnly(true);
}

} // namespace kvx
