#include "Corvalin/TrackInfo/TrackInfoModel.h"

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/FieldFmt.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XVariant.h"

#include <QString>

namespace kvx::track_info_model {

namespace {
constexpr int commentDrawingType = 7;
constexpr int boxFieldCategory = 3;
constexpr int dateFieldType = 6;
} // namespace

CPerson *PersonOfBox(CPosition *box)
{
    CRecord *record = box ? box->Record() : nullptr;
    return record ? record->OwnPerson() : nullptr;
}

bool PersonFieldValue(CPerson *person, int fieldId, XPtr<CFieldVal> *out)
{
    XPtr<XObj> found;
    if (!person || !person->FindChild(ciFieldVal, fieldId, &found) || !found)
        return false;
    CDataUnknown *data = found->AsDataUnknown();
    CFieldVal *value = data ? data->AsFieldVal() : nullptr;
    if (!value)
        return false;
    if (out)
        *out = XPtr<CFieldVal>(value);
    return true;
}

bool BoxFieldValue(CPosition *box, int fieldId, XPtr<CFieldVal> *out)
{
    XPtr<XObj> found;
    if (!box || !box->FindChild(ciFieldFmt, fieldId, &found) || !found)
        return false;
    CFieldFmt *format = CFieldFmt::Of(found.Get());
    CFieldDef *definition = format ? format->OwnFieldDef() : nullptr;
    if (!definition || definition->GetKind() != boxFieldCategory)
        return false;
    CFieldVal *value = format->OwnFieldVal();
    if (!value)
        return false;
    if (out)
        *out = XPtr<CFieldVal>(value);
    return true;
}

bool ShownText(CFieldVal *field, const XVariant &value, QString &out)
{
    CFieldDef *fieldDef = field ? field->HeldFieldDef() : nullptr;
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

bool DisplayTextOf(CFieldVal *value, QString &out)
{
    if (!value)
        return false;
    XVariant stored;
    value->GetValue(stored);
    if (!ShownText(value, stored, out))
        out.clear();
    return true;
}

bool CommentOfBox(CPosition *box, QString &out)
{
    if (!box)
        return false;
    XPtr<XIterator> drawings;
    box->GetDrawings(&drawings);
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

XChPosition *BoxOfPerson(CPerson *person, XObj *context)
{
    if (!person || !context)
        return nullptr;
    CDataUnknown *contextData = context->AsDataUnknown();
    CPosition *contextBox = contextData ? contextData->AsBox() : nullptr;
    CDataUnknown *contextChart = contextBox ? contextBox->ChartObject() : contextData;
    for (XChRecord *record : person->Records()) {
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

CPosition *EffectiveManager(CPosition *box)
{
    if (!box || box->GetId() == -1 || box->GetKind() == 5)
        return box;
    CPosition *chosen = box;
    if (box->GetKind() == pkGroup) {
        chosen = box->ParentBox();
    } else if (box->Flags() & pfLinked) {
        XPtr<XChPosition> linked;
        chosen = box->GetLinkedPosition(&linked) ? CPosition::Of(linked.Get()) : nullptr;
    }
    CPosition *parent = chosen ? chosen->ParentBox() : nullptr;
    if (chosen && chosen->GetKind() == 1 && parent) {
        for (const XPtr<CPosition> &member : parent->Children()) {
            if (!(member->Flags() & 0x10u) && member->GetKind() == 2)
                return member.Get();
        }
    }
    return chosen;
}

} // namespace kvx::track_info_model
