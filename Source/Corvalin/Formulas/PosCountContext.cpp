#include "Corvalin/Formulas/PosCountContext.h"

#include "Corvalin/FieldDefs/FieldValueText.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "ImageHelper/ZtImage.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XChRecordBox.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"

#include <algorithm>

namespace kvxutils {

namespace pos_count_context {

/// A field definition whose values are kept out of the any-field comparison.
constexpr int conditionalFieldBit = 0x40000;
/// The owner of the fields whose values the boxes compute (the formula fields).
constexpr int formulaFieldOwner = 3;
/// The option of the position layout that leaves a box out of counts.
constexpr std::uint32_t countExcludedOption = 0x2000;
/// The storage types that read differently: names as they stand, pictures by their source.
constexpr int nameFieldType = kvx::CFieldValueText::ftName;
constexpr int pictureFieldType = kvx::CFieldValueText::ftPicture;

bool isStructuralKind(int kind)
{
    return kind == 5 || kind == 6;
}

kvx::XChFieldDef *fieldDefOf(kvx::XObj *field)
{
    return field ? field->AsFieldDef() : nullptr;
}

int fieldTypeOf(kvx::XObj *field)
{
    kvx::XChFieldDef *def = fieldDefOf(field);
    return def ? (def->TypeWord() & 0xff) : 0;
}

/// The picture a picture field's value refers to; null when the value names none.
kvxpu::IPUPicture *pictureOf(const kvx::XVariant &value)
{
    if (value.GetKind() != kvx::xvObject || !value.GetObject())
        return nullptr;
    return dynamic_cast<kvxpu::IPUPicture *>(value.GetObject());
}

/// An image that cannot be shown: without content, or a download that failed for a picture
/// that the chart does not hold itself.
bool isUnusableImage(zt::IZtImage *image)
{
    if (!image)
        return true;
    if (!image->isStatusOk())
        return true;
    return image->getState() == zt::eStateFailed && image->getSourceKind() != zt::eSourceStream;
}

/// The text a picture field compares and shows: the image's source, else the picture's path.
bool pictureText(const kvx::XVariant &value, kvx::XVariant &out)
{
    kvxpu::IPUPicture *picture = pictureOf(value);
    zt::IZtImage *image = picture ? picture->GetImage() : nullptr;
    if (!image)
        return false;
    QString text = image->getName();
    if (text.isEmpty())
        picture->GetPath(text);
    if (text.isEmpty())
        text = QStringLiteral("--invalid name--");
    out.SetText(text);
    return true;
}

/// Every field definition of the project, in its order; null when there is no project.
kvx::XPtr<kvx::XIterator> fieldDefsOf(kvx::XProject *project)
{
    kvx::XPtr<kvx::XIterator> fields;
    if (auto *owner = dynamic_cast<kvx::XChProject *>(project))
        owner->GetFieldDefs(&fields);
    return fields;
}

/// Whether the display text of a value of `kind` could hold every character of `needle`,
/// compared with or without case. A date reads as an invariant date (digits and "-"), an
/// amount as an invariant number ("inf" and "nan" too), a kind without text as nothing;
/// texts and money (in the locale's form) could hold anything.
bool formattedCouldHold(int kind, QStringView needle)
{
    QStringView alphabet;
    switch (kind) {
    case kvx::xvText:
    case kvx::xvMoney:
        return true;
    case kvx::xvDate:
        alphabet = u"0123456789-";
        break;
    case kvx::xvAmount:
        alphabet = u"0123456789.,-+eEiInNfFaA";
        break;
    default:
        break;
    }
    for (const QChar unit : needle) {
        // Compared without case, any character folding to one of the alphabet's can match.
        if (!alphabet.contains(unit) && !alphabet.contains(unit.toLower()))
            return false;
    }
    return true;
}

} // namespace pos_count_context

CPosCountContext::CPosCountContext(kvx::XProject *project, bool skipFormulaFields)
    : m_skipFormulaFields(skipFormulaFields)
    , m_project(project)
{
    m_countOptions = {};
}

CPosCountContext::~CPosCountContext() = default;

expression::ICountContext *CPosCountContext::SetPosition(kvx::XChPosition *box,
                                                         kvxl6::ILSBoxLayout *layout)
{
    m_position = box;
    m_person = nullptr;
    kvx::XPtr<kvxl6::ILSBoxLayout> shown(layout);
    if (!shown && box) {
        // The stored layout, never the one the rules give: the rules are evaluated here.
        kvx::XPropAuto<kvx::CL6PosStyleProp> style(kvx::CL6PosStyle::mBoxLayout);
        if (kvx::CDataUnknown *data = box->AsDataUnknown();
            data && data->GetProp(&style, false) &&
            (style.GetMembers() & kvx::CL6PosStyle::mBoxLayout))
            shown = style.m_boxLayout;
    }
    if (!m_listFollowsLayout || shown.Get() != m_layout.Get())
        showLayout(shown.Get());
    return this;
}

void CPosCountContext::showLayout(kvxl6::ILSBoxLayout *layout)
{
    m_layout = kvx::XPtr<kvxl6::ILSBoxLayout>(layout);
    m_layoutFields.clear();
    m_listFollowsLayout = true;
    if (!layout)
        return;
    ++m_layoutReads;
    kvx::XPtr<kvx::XIterator> fields;
    if (!layout->GetFieldDefs(&fields) || !fields)
        return;
    fields->xiRestart();
    for (kvx::XPtr<kvx::XObj> field; fields->Next(field);) {
        if (kvx::XChFieldDef *def = field->AsFieldDef())
            m_layoutFields.insert(static_cast<kvx::XObj *>(def));
    }
}

expression::ICountContext *CPosCountContext::SetPerson(kvx::XChPerson *person)
{
    m_position = nullptr;
    m_person = person;
    m_layoutFields.clear();
    kvx::XPtr<kvx::XIterator> fields = pos_count_context::fieldDefsOf(m_project);
    if (fields) {
        fields->xiRestart();
        for (kvx::XPtr<kvx::XObj> field; fields->Next(field);) {
            if (kvx::XChFieldDef *def = field->AsFieldDef())
                m_layoutFields.insert(static_cast<kvx::XObj *>(def));
        }
    }
    // The list no longer follows the held layout: the next box lists its layout again, even
    // when it is the one held, so that the person's fields never count as the box's.
    m_listFollowsLayout = false;
    return this;
}

const kvx::XVariant *CPosCountContext::storedValueOf(kvx::XObj *field, kvx::XVariant &scratch) const
{
    kvx::XChFieldDef *def = pos_count_context::fieldDefOf(field);
    if (!def)
        return nullptr;
    if (m_position)
        return kvx::box_field_value::StoredValueOf(m_position, def, scratch);
    kvx::CDataUnknown *held = m_person ? m_person->AsDataUnknown() : nullptr;
    kvx::CPerson *person = held ? held->AsPerson() : nullptr;
    kvx::XPtr<kvx::XObj> found;
    if (!person || !person->GetFieldValue(static_cast<int>(def->GetId()), &found) || !found)
        return nullptr;
    kvx::CDataUnknown *data = found->AsDataUnknown();
    kvx::CFieldVal *value = data ? data->AsFieldVal() : nullptr;
    return value ? &value->StoredValue() : nullptr;
}

kvx::XLocaleInfo *CPosCountContext::GetLocaleInfo()
{
    kvx::XIFHolder *host = m_project ? m_project->GetHolder() : nullptr;
    return host ? host->getLocaleInfo() : nullptr;
}

bool CPosCountContext::GetFields(kvx::XIterator **out)
{
    if (!out)
        return false;
    *out = nullptr;
    kvx::XPtr<kvx::XIterator> all = pos_count_context::fieldDefsOf(m_project);
    kvx::XPtr<kvx::CStdListIterator> list;
    list.Assign(new kvx::CStdListIterator);
    if (all) {
        all->xiRestart();
        for (kvx::XPtr<kvx::XObj> field; all->Next(field);) {
            kvx::XChFieldDef *def = field->AsFieldDef();
            if (!def || (def->TypeWord() & pos_count_context::conditionalFieldBit) ||
                (m_skipFormulaFields && def->GetKind() == pos_count_context::formulaFieldOwner))
                continue;
            list->append(static_cast<kvx::XObj *>(def));
        }
    }
    list->xiRestart();
    *out = list.Get();
    (*out)->AddRef();
    return true;
}

bool CPosCountContext::IsFieldHidden(kvx::XObj *field)
{
    return m_layoutFields.count(field) == 0;
}

bool CPosCountContext::IsCountExcluded()
{
    kvx::CDataUnknown *data = m_position ? m_position->AsDataUnknown() : nullptr;
    if (!data)
        return false;
    kvx::XPropAuto<kvx::CPosLayoutProp> layout(kvx::CPosLayout::AllMembers);
    return data->GetProp(&layout, false) &&
           (layout.m_options & pos_count_context::countExcludedOption) != 0;
}

bool CPosCountContext::IsCalculateExcluded(kvx::XObj *field)
{
    // Only a box keeps values out of calculations, through its own field of that definition
    // (the flag is the box's, not the value's, which the person shares with other boxes); a
    // person's values always count.
    auto *box = kvx::CPosition::Of(m_position);
    kvx::XChFieldDef *def = pos_count_context::fieldDefOf(field);
    kvx::XPtr<kvx::XObj> found;
    if (!box || !def || !box->FindField(static_cast<int>(def->GetId()), &found) || !found)
        return false;
    kvx::CDataUnknown *boxField = found->AsDataUnknown();
    kvx::XPropAuto<kvx::CFieldValStyleProp> style(kvx::CFieldValStyle::mFlag);
    return boxField && boxField->GetProp(&style, false) &&
           (style.GetMembers() & kvx::CFieldValStyle::mFlag) && style.m_flag != 0;
}

bool CPosCountContext::IsFieldEmpty(kvx::XObj *field)
{
    kvx::XVariant scratch;
    const kvx::XVariant *value = storedValueOf(field, scratch);
    if (!value)
        return true;
    const kvx::XVariant &stored = *value;
    if (pos_count_context::fieldTypeOf(field) == pos_count_context::pictureFieldType) {
        kvxpu::IPUPicture *picture = pos_count_context::pictureOf(stored);
        return !picture || pos_count_context::isUnusableImage(picture->GetImage());
    }
    return stored.GetKind() == kvx::xvEmpty ||
           (stored.GetKind() == kvx::xvText && stored.GetTextLength() == 0);
}

bool CPosCountContext::GetFieldValue(kvx::XObj *field, kvx::XVariant &out, bool)
{
    kvx::XVariant scratch;
    const kvx::XVariant *value = storedValueOf(field, scratch);
    if (!value)
        return false;
    if (pos_count_context::fieldTypeOf(field) == pos_count_context::pictureFieldType)
        return pos_count_context::pictureText(*value, out);
    out = *value;
    return true;
}

bool CPosCountContext::GetFieldText(kvx::XObj *field, kvx::XVariant &out, bool)
{
    kvx::XVariant scratch;
    const kvx::XVariant *value = storedValueOf(field, scratch);
    if (!value)
        return false;
    return textOf(pos_count_context::fieldTypeOf(field), *value, out);
}

bool CPosCountContext::GetFieldTextToFind(kvx::XObj *field, QStringView needle,
                                          kvx::XVariant &out)
{
    kvx::XVariant scratch;
    const kvx::XVariant *value = storedValueOf(field, scratch);
    if (!value)
        return false;
    const int type = pos_count_context::fieldTypeOf(field);
    if (type != pos_count_context::nameFieldType &&
        type != pos_count_context::pictureFieldType &&
        !pos_count_context::formattedCouldHold(value->GetKind(), needle))
        return false;
    return textOf(type, *value, out);
}

bool CPosCountContext::textOf(int type, const kvx::XVariant &value, kvx::XVariant &out)
{
    if (type == pos_count_context::nameFieldType) {
        out = value;
        return true;
    }
    if (type == pos_count_context::pictureFieldType)
        return pos_count_context::pictureText(value, out);
    out.SetText(kvx::CFieldValueText(GetLocaleInfo()).Format(value));
    return true;
}

int CPosCountContext::relativeLevel() const
{
    if (pos_count_context::isStructuralKind(m_position->GetKind()))
        return -1;
    int level = 1;
    kvx::XPtr<kvx::XChPosition> up;
    for (bool more = m_position->GetParent(&up) && up; more;) {
        if (!pos_count_context::isStructuralKind(up->GetKind()))
            ++level;
        kvx::XPtr<kvx::XChPosition> next;
        more = up->GetParent(&next) && next;
        up = std::move(next);
    }
    return level;
}

int CPosCountContext::GetLevel()
{
    return m_position ? relativeLevel() : 0;
}

bool CPosCountContext::GetVariable(QStringView name, kvx::XVariant &out)
{
    if (name.compare(u"ABSLEVEL", Qt::CaseInsensitive) == 0) {
        auto *box = dynamic_cast<kvx::XChRecordBox *>(m_position);
        kvx::XPtr<kvx::XChRecord> record;
        if (!box || !box->GetRecord(&record) || !record)
            return false;
        out.SetDouble(record->GetLevel(), kvx::xvAmount);
        return true;
    }
    if (name.compare(u"RELLEVEL", Qt::CaseInsensitive) == 0) {
        // A person has no place in a chart: it stands at level 0, as LEVEL says.
        out.SetDouble(m_position ? relativeLevel() : 0, kvx::xvAmount);
        return true;
    }
    return false;
}

bool TestPosition(kvx::XChPosition *box, CExpression *condition, kvxl6::ILSBoxLayout *layout)
{
    if (!box || !condition || condition->IsEmpty())
        return true;
    kvx::CDataUnknown *data = box->AsDataUnknown();
    kvx::XPtr<CPosCountContext> context(
        new CPosCountContext(data ? data->GetProject() : nullptr, false));
    return condition->Count(context->SetPosition(box, layout));
}

} // namespace kvxutils
