#include "Panovex/Reports/ReportObjectValues.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Panovex/Panels/PanelObjects.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XVariant.h"

namespace ReportControl {

using namespace kvx;

namespace {

CPerson *personOf(XObj *object)
{
    CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
    return data ? data->AsPerson() : nullptr;
}

} // namespace

XChPosition *ReportObjectValues::PositionOf(XObj *object)
{
    return CPosition::Of(object);
}

bool ReportObjectValues::IsPerson(XObj *object)
{
    return personOf(object) != nullptr;
}

bool ReportObjectValues::PersonHasNoManager(XObj *object)
{
    CPerson *person = personOf(object);
    return person && (person->IsOrphan(nullptr) || person->IsInStagingArea(nullptr));
}

bool ReportObjectValues::FieldValueOf(XObj *object, long fieldId, XPtr<XChFieldVal> &out)
{
    out.Release();
    if (!object || fieldId < 0)
        return false;
    if (CPosition *box = CPosition::Of(object)) {
        XPtr<XObj> found;
        if (!box->FindField(int(fieldId), &found) || !found)
            return false;
        auto *field = dynamic_cast<XChField *>(found.Get());
        return field && field->GetFieldVal(&out) && out;
    }
    if (CPerson *person = personOf(object)) {
        XPtr<XObj> found;
        if (!person->GetFieldValue(int(fieldId), &found) || !found)
            return false;
        out = XPtr<XChFieldVal>(found.Get());
        return bool(out);
    }
    return false;
}

bool ReportObjectValues::FieldValueOf(XObj *object, long fieldId, XChFieldDef *definition,
                                      XPtr<XChFieldVal> &out)
{
    if (!definition || fieldId < 0)
        return FieldValueOf(object, fieldId, out);
    out.Release();
    if (CPosition *box = CPosition::Of(object)) {
        CFieldVal *value = box_field_value::ValueOf(static_cast<XChPosition *>(box), definition);
        out = XPtr<XChFieldVal>(static_cast<XObj *>(value));
        return bool(out);
    }
    return FieldValueOf(object, fieldId, out);
}

bool ReportObjectValues::ValueOf(XObj *object, long fieldId, XChFieldDef *definition,
                                 XVariant &out)
{
    out.Clear();
    XPtr<XChFieldVal> value;
    if (!FieldValueOf(object, fieldId, definition, value))
        return false;
    CDataUnknown *data = value->AsDataUnknown();
    return data && data->GetValue(out);
}

QString ReportObjectValues::CellText(XObj *object, long fieldId, XChFieldDef *definition)
{
    if (!definition || fieldId < 0 || !CPosition::Of(object))
        return CellText(object, fieldId);
    XVariant shown;
    if (!ValueOf(object, fieldId, definition, shown) || shown.IsEmpty())
        return {};
    if (shown.GetKind() == xvObject || shown.GetKind() == xvTaggedObject) {
        if (XObj *target = shown.GetObject())
            return PanelObjectName(target);
        return {};
    }
    if (CFieldDef *own = CFieldDef::Of(definition))
        own->FormatValue(shown);
    return shown.GetKind() == xvText ? shown.GetText() : QString();
}

bool ReportObjectValues::ValueOf(XObj *object, long fieldId, XVariant &out)
{
    out.Clear();
    XPtr<XChFieldVal> value;
    if (!FieldValueOf(object, fieldId, value))
        return false;
    CDataUnknown *data = value->AsDataUnknown();
    return data && data->GetValue(out);
}

QString ReportObjectValues::TextOf(XChFieldVal *value)
{
    if (!value)
        return {};
    CDataUnknown *data = value->AsDataUnknown();
    XVariant shown;
    if (!data || !data->GetValue(shown) || shown.IsEmpty())
        return {};
    if (shown.GetKind() == xvObject || shown.GetKind() == xvTaggedObject) {
        if (XObj *target = shown.GetObject())
            return PanelObjectName(target);
        return {};
    }
    XPtr<XChFieldDef> keep;
    if (CFieldDef *definition = value->GetFieldDef(&keep) ? CFieldDef::Of(keep.Get()) : nullptr)
        definition->FormatValue(shown);
    return shown.GetKind() == xvText ? shown.GetText() : QString();
}

QString ReportObjectValues::CellText(XObj *object, long fieldId)
{
    XPtr<XChFieldVal> value;
    if (!FieldValueOf(object, fieldId, value))
        return {};
    return TextOf(value.Get());
}

} // namespace ReportControl
