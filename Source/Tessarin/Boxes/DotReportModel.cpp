#include "Tessarin/Boxes/DotReportModel_p.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx::dot_report_model {

namespace {

/// The schema of a name field: the first of the superior's values of such a field names the
/// line when the list fields give nothing.
constexpr std::int32_t nameFieldSchema = 1794;

/// `value` as its field shows it; empty when the field makes no text of it.
QString shownText(XChFieldVal *value)
{
    CDataUnknown *data = value ? value->AsDataUnknown() : nullptr;
    XPtr<XChFieldDef> definition;
    if (!data || !value->GetFieldDef(&definition) || !definition)
        return {};
    auto *fieldDef = ExactCast<CFieldDef>(definition->AsDataUnknown());
    XVariant shown;
    if (!fieldDef || !data->GetValue(shown))
        return {};
    fieldDef->FormatValue(shown);
    return shown.GetKind() == xvText ? shown.GetText() : QString();
}

/// The superior's value of the list field `field` as text; empty when it has none.
QString fieldText(XChPosition *superior, XObj *field)
{
    auto *fieldDef = field ? dynamic_cast<XChFieldDef *>(field) : nullptr;
    if (!superior || !fieldDef)
        return {};
    return shownText(box_field_value::ValueOf(superior, fieldDef));
}

/// The first value of a name field the superior's person holds, as text.
QString nameText(XChPosition *superior)
{
    auto *recordBox = dynamic_cast<XChRecordBox *>(superior);
    XPtr<XChRecord> record;
    XPtr<XChPerson> person;
    if (!recordBox || !recordBox->GetRecord(&record) || !record || !record->GetPerson(&person))
        return {};
    auto *own = ExactCast<CPerson>(person.Get());
    XPtr<XIterator> values;
    if (own)
        own->GetFieldValues(&values);
    if (!values)
        return {};
    values->Reset();
    for (XPtr<XObj> next; values->Next(next);) {
        auto *value = next ? dynamic_cast<XChFieldVal *>(next.Get()) : nullptr;
        if (value && value->GetSchema() == nameFieldSchema)
            return shownText(value);
    }
    return {};
}

bool isGroupPosition(XChPosition *position)
{
    const int kind = position->GetKind();
    return kind == 5 || kind == 6;
}

} // namespace

bool NextInRing(XChPosition *position, XPtr<XChPosition> *next, XPtr<XChPosition> *partner)
{
    next->Release();
    partner->Release();
    auto *own = position ? ExactCast<CPosition>(position) : nullptr;
    return own && own->GetDottedTarget(next, partner) && *next;
}

XChPosition *SuperiorOf(XChPosition *member)
{
    XPtr<XChPosition> at(member);
    XPtr<XChPosition> parent;
    // Parents are found upward only, so the climb ends at the root.
    do {
        if (!at->GetParent(&parent) || !parent)
            return nullptr;
        at = parent;
    } while (isGroupPosition(at.Get()));
    if (at->GetKind() != 1 || !at->GetParent(&parent) || !parent)
        return at.Get();
    const std::vector<XPtr<XChPosition>> children = XChPosition::ChildrenOf(parent.Get());
    for (const XPtr<XChPosition> &child : children)
        if (child->GetKind() != 1)
            return child.Get();
    return children.empty() ? at.Get() : children.back().Get();
}

QString LineText(XChPosition *superior, XObj *firstField, XObj *secondField)
{
    QString text = fieldText(superior, firstField);
    if (secondField) {
        const QString second = fieldText(superior, secondField);
        if (!text.isEmpty() && !second.isEmpty())
            text += QStringLiteral(", ");
        text += second;
    }
    if (text.isEmpty() && superior)
        text = nameText(superior);
    if (text.isEmpty() && !superior)
        text = QStringLiteral("Report to Root");
    return text;
}

} // namespace kvx::dot_report_model
