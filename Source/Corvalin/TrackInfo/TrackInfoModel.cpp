#include "Corvalin/TrackInfo/TrackInfoModel.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Position/FieldFmt.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ExactCast.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"

#include <QString>

namespace kvx::track_info_model {

namespace {
constexpr int commentDrawingType = 7;
constexpr int boxFieldCategory = 3;
constexpr int dateFieldType = 6;
} // namespace

CPosition *AsBox(XObj *object)
{
    CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
    return data ? data->AsBox() : nullptr;
}

XChPerson *PersonOfBox(XChPosition *box)
{
    CPosition *position = AsBox(box);
    CRecord *record = position ? position->Record() : nullptr;
    return record ? record->Person() : nullptr;
}

int IdOf(XObj *object)
{
    CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
    return data ? data->GetId() : -1;
}

bool IsDeletedObject(XObj *object)
{
    CDataUnknown *data = object ? object->AsDataUnknown() : nullptr;
    return data && data->IsDeleted();
}

bool PersonFieldValue(XChPerson *person, int fieldId, XPtr<XChFieldVal> *out)
{
    CDataUnknown *data = person ? person->AsDataUnknown() : nullptr;
    XPtr<XObj> found;
    if (!data || !data->FindChild(ciFieldVal, fieldId, &found) || !found)
        return false;
    auto *value = dynamic_cast<XChFieldVal *>(found.Get());
    if (!value)
        return false;
    if (out)
        *out = XPtr<XChFieldVal>(value);
    return true;
}

bool BoxFieldValue(XChPosition *box, int fieldId, XPtr<XChFieldVal> *out)
{
    CPosition *position = AsBox(box);
    XPtr<XObj> found;
    if (!position || !position->FindChild(ciFieldFmt, fieldId, &found) || !found)
        return false;
    CFieldFmt *format = CFieldFmt::Of(found.Get());
    XPtr<XChFieldDef> definition;
    if (!format || !format->GetFieldDef(&definition) || !definition ||
        definition->GetKind() != boxFieldCategory)
        return false;
    XPtr<XChFieldVal> value;
    if (!format->GetFieldVal(&value) || !value)
        return false;
    if (out)
        *out = value;
    return true;
}

bool ShownText(XChFieldVal *field, const XVariant &value, QString &out)
{
    XPtr<XChFieldDef> definition;
    if (!field || !field->GetFieldDef(&definition) || !definition)
        return false;
    CFieldDef *fieldDef = CFieldDef::Of(definition.Get());
    if (!fieldDef)
        return false;
    XVariant shown = value;
    if (shown.GetKind() == xvAmount && fieldDef->FieldType() == dateFieldType)
        shown.SetDate(value.GetDouble());
    fieldDef->FormatValue(shown);
    if (shown.GetKind() != xvText)
        return false;
    out = shown.GetText();
    return true;
}

bool DisplayTextOf(XChFieldVal *value, QString &out)
{
    CDataUnknown *data = value ? value->AsDataUnknown() : nullptr;
    if (!data)
        return false;
    XVariant stored;
    data->GetValue(stored);
    if (!ShownText(value, stored, out))
        out.clear();
    return true;
}

bool CommentOfBox(XChPosition *box, QString &out)
{
    CPosition *position = AsBox(box);
    if (!position)
        return false;
    XPtr<XIterator> drawings;
    position->GetDrawings(&drawings);
    if (!drawings)
        return false;
    drawings->xiRestart();
    for (XPtr<XObj> element; drawings->Next(element);) {
        CDrawing *drawing = CDrawing::Of(element.Get());
        if (!drawing || drawing->Type() != commentDrawingType)
            continue;
        XVariant text;
        drawing->GetValue(text);
        if (text.GetKind() != xvText)
            return false;
        out = text.GetText();
        return true;
    }
    return false;
}

XChPosition *BoxOfPerson(XChPerson *person, XObj *context)
{
    CDataUnknown *data = person ? person->AsDataUnknown() : nullptr;
    CPerson *owner = data ? data->AsPerson() : nullptr;
    if (!owner || !context)
        return nullptr;
    CPosition *contextBox = AsBox(context);
    CDataUnknown *contextChart = contextBox ? contextBox->ChartObject() : context->AsDataUnknown();
    for (XChRecord *record : owner->Records()) {
        if (!record)
            continue;
        XPtr<XChPosition> box;
        if (record->GetPosition(contextChart ? static_cast<XObj *>(contextChart) : context,
                                &box) &&
            box)
            return box.Get(); // the record keeps the box alive
    }
    return nullptr;
}

XChPosition *EffectiveManager(XChPosition *box)
{
    CPosition *position = AsBox(box);
    if (!position || position->GetId() == -1 || position->GetKind() == 5)
        return box;
    XChPosition *result = box;
    if (position->GetKind() == pkGroup) {
        result = position->ParentBox();
    } else if (position->Flags() & pfLinked) {
        XPtr<XChPosition> linked;
        result = position->GetLinkedPosition(&linked) ? linked.Get() : nullptr;
    }
    CPosition *chosen = AsBox(result);
    CPosition *parent = chosen ? chosen->ParentBox() : nullptr;
    if (chosen && chosen->GetKind() == 1 && parent) {
        for (const XPtr<CPosition> &member : parent->Children()) {
            if (!(member->Flags() & 0x10u) && member->GetKind() == 2)
                return member.Get();
        }
    }
    return result;
}

} // namespace kvx::track_info_model
