// The stored form of a field definition: the objects its records name, written first, and its
// records, in the order a reader needs them (schema and owner first, the function before the
// value map it owns), for the target file version.

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/ValueMap.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XIterator.h"

namespace kvx {

std::vector<XPtr<CDataUnknown> *> CFieldDef::referenceSlots()
{
    return {&m_formatObject, &m_formats[0], &m_formats[1], &m_formats[2]};
}

void CFieldDef::WriteHeader(XAction &action)
{
    // Whatever a record names by id is written before it: the objects the formula reads and
    // its value map holds, then the formats.
    const auto name = [&action](const XVariant &value) {
        XObj *held = value.GetKind() == xvObject ? value.GetObject() : nullptr;
        if (CDataUnknown *data = held ? held->AsDataUnknown() : nullptr)
            action.OnReference(data);
    };
    if (IsFormulaField()) {
        for (const CFormulaArg &argument : m_function.arguments)
            name(argument.value);
        if (m_expression) {
            XPtr<XIterator> fields;
            m_expression->GetFieldDefs(&fields);
            XPtr<XIterator> constants;
            m_expression->GetConstants(&constants);
            for (XIterator *iterator : {fields.Get(), constants.Get()}) {
                XPtr<XObj> next;
                while (iterator && iterator->Next(next)) {
                    if (CDataUnknown *data = next ? next->AsDataUnknown() : nullptr)
                        action.OnReference(data);
                }
            }
        }
        for (const CValueMapEntry &entry : valueMapEntries()) {
            name(entry.key);
            name(entry.value);
        }
    }
    const bool picture = FieldType() == 5;
    const bool formats = !picture || annot::TargetVersion(action) >= versionHighFlags;
    for (XPtr<CDataUnknown> *slot : referenceSlots()) {
        if (slot->Get() && (slot == &m_formatObject || formats))
            action.OnReference(slot->Get());
    }
}

QByteArray CFieldDef::expressionRecord() const
{
    QByteArray record(1, static_cast<char>(m_expressionFlag ? 1 : 0));
    if (m_expression)
        record.append(m_expression->ToBytes());
    return record;
}

void CFieldDef::WriteOwnFields(XAction &action)
{
    const std::int32_t version = annot::TargetVersion(action);
    const std::int32_t schema = WrittenSchema(m_schema, version);
    action.OnField(tagSchema, &schema, 0);
    action.OnField(tagOwner, &m_owner, 0);
    if (IsFormulaField() && version < versionFormula6) {
        writeVersion5Formula(action, version);
    } else if (IsFormulaField()) {
        const int optionTags[] = {tagOption1, tagOption2, tagOption3, tagOption4, tagOption5};
        for (int which = 0; which < 5; ++which)
            action.OnField(optionTags[which], &m_options[which], 0);
        const QByteArray record = expressionRecord();
        action.OnField(tagExpression, record.constData(), static_cast<int>(record.size()));
        const QByteArray function = m_function.Encode();
        action.OnField(tagFunction, function.constData(), static_cast<int>(function.size()));
        const std::int32_t extra = packedExtra();
        action.OnField(tagExtra, &extra, 0);
        const double bounds[] = {m_lower, m_upper};
        action.OnField(tagRange, bounds, 2);
        if (m_valueMap) {
            const std::uint8_t matchCase = m_valueMap->IsMatchCase() ? 1 : 0;
            action.OnField(tagMatchCase, &matchCase, 0);
            for (const CValueMapEntry &entry : valueMapEntries()) {
                const QByteArray bytes = entry.Encode();
                action.OnField(tagMapEntry, bytes.constData(), static_cast<int>(bytes.size()));
            }
        }
    }
    const std::int16_t low = static_cast<std::int16_t>(m_flags & 0x3F);
    action.OnField(tagLowFlags, &low, 0);
    if (version >= versionHighFlags) {
        const std::int16_t whole = static_cast<std::int16_t>(m_flags);
        action.OnField(tagHighFlags, &whole, 0);
    }
    if (isDesignated()) {
        const std::uint8_t on = 1;
        action.OnField(tagDesignated, &on, 0);
    }
    if (m_formatObject) {
        const std::int32_t id = m_formatObject->GetId();
        action.OnField(tagFormatValue, &id, 0);
    } else if (FieldType() == 6 && !m_dateFormat.isEmpty()) {
        action.OnField(99, m_dateFormat.utf16(), static_cast<int>(m_dateFormat.size()));
    } else if (FieldType() == 2) {
        action.OnField(tagFormatValue, &m_nameFormat, 0);
    }
    const bool picture = FieldType() == 5;
    if (!picture || version >= versionHighFlags) {
        const int tags[] = {picture ? tagFrameBack : tagFont, picture ? tagFrameBox : tagTextFormat,
                            picture ? tagPictureShadow : tagTextShadow};
        for (int which = 0; which < 3; ++which) {
            const std::int32_t id = m_formats[which] ? m_formats[which]->GetId() : -1;
            action.OnField(tags[which], &id, 0);
        }
    }
    if (m_incrementFlags != 0)
        action.OnField(tagIncrementFlags, &m_incrementFlags, 0);
    const int incrementTags[] = {tagIncrement1, tagIncrement2, tagIncrement3};
    for (int which = 0; which < 3; ++which) {
        if (m_increments[which] != 0)
            action.OnField(incrementTags[which], &m_increments[which], 0);
    }
    CDataTNamed::WriteOwnFields(action);
}

} // namespace kvx
