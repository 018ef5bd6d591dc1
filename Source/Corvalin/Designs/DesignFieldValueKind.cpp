// The field value kind of a design: its mode says what its second value holds (0 a text, 1 a
// field definition, 2 a picture source, 3 a marker, 4 not yet decided), and each of those
// travels as a record of its own. Older files know only the marker, written as a value.

#include "Corvalin/Designs/DesignKindRecords.h"
#include "Corvalin/Designs/DesignKindTable_p.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XVersion.h"

namespace kvx::design_kind_table {

namespace design_field_value_kind {

using namespace design_records;

constexpr int modeTag = 896;
constexpr int textTag = 819;
constexpr int fieldTag = 810;
constexpr int pictureTag = 842;
constexpr int markerTag = 880;

enum EValueMode : std::int32_t {
    vmText = 0,
    vmField = 1,
    vmPicture = 2,
    vmMarker = 3,
    vmUndecided = 4,
};

/// Files after this version carry the mode itself; before it only the marker, as a value.
constexpr std::int32_t lastVersionWithoutMode = fileVersion10Beta;
/// Projects whose version number is below this decide an undecided mode from the first value
/// they read.
constexpr int firstVersionNumberDecided = 25;
constexpr int pictureFieldType = 5;

XObj *heldObject(const CFieldValStyle &style)
{
    return style.m_secondValue.GetKind() == xvObject ? style.m_secondValue.GetObject() : nullptr;
}

std::int32_t fieldIdOf(XObj *object)
{
    XChFieldDef *field = object ? object->AsFieldDef() : nullptr;
    return field ? static_cast<std::int32_t>(field->GetId()) : -1;
}

void setFieldValue(CDesignItem &item, XProperty &given)
{
    auto *value = ExactCast<CFieldValStyle>(&given);
    if (!value)
        return;
    if (value->m_members & CFieldValStyle::mMode)
        feedValue<std::uint8_t>(item, modeTag, static_cast<std::uint8_t>(value->m_mode));
    if (!(value->m_members & CFieldValStyle::mSecondValue))
        return;
    switch (value->m_mode) {
    case vmText:
        if (value->m_secondValue.GetKind() == xvText) {
            const QString text = value->m_secondValue.GetText();
            if (text.isEmpty())
                item.SetFieldValue(textTag, nullptr, 0);
            else
                feedText(item, textTag, text);
        }
        break;
    case vmField:
        feedValue<std::int32_t>(item, fieldTag, fieldIdOf(heldObject(*value)));
        break;
    case vmPicture:
        feedValue<std::int32_t>(item, pictureTag, localPictureId(item, heldObject(*value)));
        break;
    case vmMarker:
        feedValue<std::uint8_t>(item, markerTag, 0);
        break;
    default:
        break;
    }
}

/// Whether the item designs a rule on a picture field: the nearest rule above it carries the
/// id of such a field definition of the project.
bool underPictureRule(CDesignItem &item)
{
    CDataUnknown *holder = item.GetHolder();
    while (holder && holder->GetClassId() != ciClamping)
        holder = holder->GetHolder();
    XPtr<XObj> field;
    if (!holder || !item.FindCachedObject(ciFieldDef, holder->GetId(), &field) || !field)
        return false;
    XChFieldDef *definition = field->AsFieldDef();
    return definition && definition->FieldType() == pictureFieldType;
}

void writeFieldValue(CDesignItem &item, XAction &writer, std::int32_t version)
{
    auto *value = readStyle<CFieldValStyle>(item);
    if (!value)
        return;
    if (value->m_members & CFieldValStyle::mMode) {
        if (version > lastVersionWithoutMode) {
            writeValue<std::uint8_t>(writer, modeTag, static_cast<std::uint8_t>(value->m_mode));
        } else if (value->m_mode == vmMarker) {
            if (underPictureRule(item)) {
                XPtr<XObj> empty;
                item.FindCachedObject(fciPictureUrl, 0, &empty);
                writeValue<std::int32_t>(writer, pictureTag, idOf(empty.Get()));
            } else {
                writeText(writer, textTag, QString());
            }
        }
    }
    if (!(value->m_members & CFieldValStyle::mSecondValue))
        return;
    switch (value->m_mode) {
    case vmText:
        if (value->m_secondValue.GetKind() == xvText)
            writeText(writer, textTag, value->m_secondValue.GetText());
        break;
    case vmField:
        writeValue<std::int32_t>(writer, fieldTag, idOf(heldObject(*value)));
        break;
    case vmPicture:
        writeValue<std::int32_t>(writer, pictureTag, idOf(heldObject(*value)));
        break;
    case vmMarker:
        if (version <= lastVersionWithoutMode)
            writeText(writer, textTag, QString());
        else
            writeValue<std::uint8_t>(writer, markerTag, 1);
        break;
    default:
        break;
    }
}

void decideMode(CDesignItem &item, CFieldValStyle &value, int tag)
{
    CProjectServices *project = ProjectOf(&item);
    if (value.m_mode != vmUndecided || !project ||
        project->Version().TemplateType() >= firstVersionNumberDecided)
        return;
    const std::uint8_t old = vmUndecided;
    const std::uint8_t decided = tag == fieldTag ? vmField : tag == textTag ? vmText : vmPicture;
    recordChange(item, modeTag, &old, &decided);
    value.m_mode = decided;
}

int readObject(CDesignItem &item, CFieldValStyle &value, int tag, int classId, const void *data)
{
    if (!data)
        return 0;
    XPtr<XObj> found;
    item.FindCachedObject(classId, scalarOf<std::int32_t>(data), &found);
    XObj *held = heldObject(value);
    if (found.Get() == held)
        return 0;
    if (CDataFactory *factory = factoryOf(item))
        factory->RecordChangeShort(&item, tag, held ? held->AsDataUnknown() : nullptr,
                                   found ? found->AsDataUnknown() : nullptr);
    value.m_secondValue.SetObject(found.Get());
    value.m_members |= CFieldValStyle::mSecondValue;
    return changedMask;
}

int readValueText(CDesignItem &item, CFieldValStyle &value, const void *data, int count)
{
    const bool hasOld = value.m_secondValue.GetKind() == xvText;
    const QString given = textOf(data, count);
    const QString old = hasOld ? value.m_secondValue.GetText() : QString();
    if (!data && !hasOld) {
        value.m_mode = vmText;
        value.m_secondValue.SetText(QString());
        return 0;
    }
    CDataFactory *factory = factoryOf(item);
    if (data && hasOld) {
        if (given == old)
            return 0;
        recordChange(item, textTag, old.utf16(), given.utf16(), static_cast<int>(old.size()),
                     count);
    } else if (factory) {
        factory->RecordChangeOld(&item, textTag, hasOld ? old.utf16() : nullptr,
                                 static_cast<int>(old.size()));
        factory->RecordChangeNew(&item, textTag, data, count);
    }
    value.m_secondValue.SetText(given);
    value.m_members |= CFieldValStyle::mSecondValue;
    return changedMask;
}

int readMode(CDesignItem &item, CFieldValStyle &value, const void *data)
{
    if (!data)
        return 0;
    const std::int32_t mode = scalarOf<std::int8_t>(data);
    if (!(value.m_members & CFieldValStyle::mMode)) {
        value.m_mode = mode;
        return changedMask;
    }
    if (mode == value.m_mode)
        return 0;
    // The value of the old mode is cleared first, so that undoing the step restores both.
    if (!model_services::IsReplayingHistory(&item)) {
        const std::int32_t none = -1;
        if (value.m_mode == vmText)
            item.SetFieldValue(textTag, nullptr, 0);
        else if (value.m_mode == vmField)
            item.SetFieldValue(fieldTag, &none, 0);
        else if (value.m_mode == vmPicture)
            item.SetFieldValue(pictureTag, &none, 0);
    }
    const std::uint8_t old = static_cast<std::uint8_t>(value.m_mode);
    const std::uint8_t given = static_cast<std::uint8_t>(mode);
    recordChange(item, modeTag, &old, &given);
    value.m_mode = mode;
    return changedMask;
}

int readFieldValue(CDesignItem &item, int tag, const void *data, int count)
{
    auto *value = heldStyle<CFieldValStyle>(item);
    if (!value)
        return 0;
    if (tag == fieldTag || tag == textTag || tag == pictureTag)
        decideMode(item, *value, tag);
    switch (tag) {
    case fieldTag:
        return readObject(item, *value, tag, ciFieldDef, data);
    case pictureTag:
        return readObject(item, *value, tag, fciPictureUrl, data);
    case textTag:
        return readValueText(item, *value, data, count);
    case modeTag:
        return readMode(item, *value, data);
    default:
        return 0; // the marker is written but not read
    }
}

void initFieldValue(CDesignItem &item, EXProperty kind)
{
    item.EnsureHeldProp(kind);
    item.OwnProp()->SetApplicableMembers(CFieldValStyle::AllMembers);
}

void writeFieldValueReferences(CDesignItem &item, XAction &writer)
{
    auto *value = readStyle<CFieldValStyle>(item);
    if (value && value->m_mode == vmPicture) {
        if (XObj *picture = heldObject(*value))
            writer.OnReference(picture);
    }
}

} // namespace design_field_value_kind

void AddFieldValueKind(KindTable &table)
{
    using namespace design_field_value_kind;
    // A new item starts from the registry's defaults alone: a project keeps that start.
    table[xpFieldValStyle] = {&initFieldValue, &setFieldValue, &writeFieldValue, &readFieldValue,
                              &writeFieldValueReferences, 0};
}

} // namespace kvx::design_kind_table
