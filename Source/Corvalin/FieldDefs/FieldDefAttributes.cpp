// The attribute input of a field definition: one rule per record, each comparing, recording
// for undo, storing and raising its changes.

#include "Corvalin/Annotations/ProjectFieldDefHolder.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/ValueMap.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XIterator.h"

#include <cstring>
#include <cwctype>

namespace kvx {

namespace field_def_attributes {

template <class T> T ReadAttribute(const void *data)
{
    T value{};
    std::memcpy(&value, data, sizeof(T));
    return value;
}

/// A name given with a length loses its control characters: one becomes a space after a
/// character that is not white space, and vanishes otherwise.
QString CleanedName(const char16_t *data, int count)
{
    QString out;
    for (int at = 0; at < count; ++at) {
        const char16_t unit = data[at];
        if (std::iswcntrl(static_cast<wint_t>(unit))) {
            if (!out.isEmpty() && !std::iswspace(static_cast<wint_t>(out.back().unicode())))
                out.append(QChar(u' '));
            continue;
        }
        out.append(QChar(unit));
    }
    return out;
}

/// The class of the shared format object each reference record names.
int ReferenceClass(int tag)
{
    switch (tag) {
    case CFieldDef::tagFont:
        return fciLogFont;
    case CFieldDef::tagTextFormat:
        return fciTextFmt;
    case CFieldDef::tagFrameBack:
        return fciBckFmt;
    case CFieldDef::tagFrameBox:
        return fciBoxFmt;
    default:
        return fciShadow;
    }
}

} // namespace field_def_attributes

int CFieldDef::referenceIndex(int tag) const
{
    switch (tag) {
    case tagFont:
    case tagFrameBack:
        return 0;
    case tagTextFormat:
    case tagFrameBox:
        return 1;
    default:
        return 2;
    }
}

int CFieldDef::applyName(const char16_t *data, int count)
{
    int mask = 0;
    if (count > 0) {
        const QString cleaned = field_def_attributes::CleanedName(data, count);
        mask = cleaned.isEmpty() ? CDataTNamed::ExchAttr(nameTag, u"", 0)
                                 : CDataTNamed::ExchAttr(nameTag, cleaned.utf16(),
                                                         static_cast<int>(cleaned.size()));
    } else {
        mask = CDataTNamed::ExchAttr(nameTag, data, count);
    }
    if (mask)
        raise(chName);
    return 0;
}

void CFieldDef::applySchema(std::int32_t schema)
{
    if (reading() && (schema & formulaSchemaBit) && !IsFormulaField()) {
        const std::int16_t owner = formulaOwner;
        SetFieldValue(tagOwner, &owner, 0);
    }
    if (schema == m_schema)
        return;
    const std::int32_t old = m_schema;
    CProjectServices *project = ProjectOf(this);
    if (!replaying()) {
        if (project)
            project->Fields().OnFieldTypeChanging(this, schema);
        if (m_flags & 0x40) {
            const std::int16_t high = static_cast<std::int16_t>(m_flags & 0xFF80);
            SetFieldValue(tagHighFlags, &high, 0);
        }
    }
    // The map's values follow the field's type, written from the style of the old type.
    const bool convertMap = m_valueMap && !replaying() && !reading() && ((old ^ schema) & 0xffff);
    XPtr<XProperty> oldStyle;
    if (convertMap)
        valueStyleOf(this, oldStyle);
    dropCategoryFormats();
    if (CDataFactory *own = factory())
        own->RecordChange(this, tagSchema, &m_schema, &schema, 0, 0);
    m_schema = schema;
    applyCategoryDefaults();
    if (convertMap)
        convertValueMap(oldStyle.Get());
    if (!replaying() && project)
        project->Fields().OnFieldTypeChanged(this, old);
    if (IsFormulaField())
        raiseOnProject(chFormulas);
    raise(chSchema);
    // Values of the old kind are no longer what the field holds.
    const int oldKind = ValueKindOf(old & 0xff);
    if (oldKind != ValueKindOf(FieldType())) {
        if (CDataFactory *own = factory()) {
            XVariant before;
            before.Clear(oldKind);
            own->FinalizeFront(this, before, false);
        }
    }
    // A chart file brings the rule sets of its smart fields with it.
    if (!replaying() && !reading() && ((old ^ schema) & smartSchemaBit))
        renewSmartRule((schema & smartSchemaBit) != 0);
}

void CFieldDef::applyOwner(std::int16_t owner)
{
    if (!reading() && owner != formulaOwner)
        owner = 1;
    if (owner == m_owner)
        return;
    const std::int16_t old = m_owner;
    CProjectServices *project = ProjectOf(this);
    if (!replaying()) {
        if (project)
            project->Fields().OnFieldKindChanging(this, owner);
        if (owner == formulaOwner && (m_flags & 0x6)) {
            const std::int16_t low = static_cast<std::int16_t>(m_flags & 0x39);
            SetFieldValue(tagLowFlags, &low, 0);
        }
    }
    CDataFactory *own = factory();
    if (old == formulaOwner) {
        // The formula goes: its members are kept for undo, one record each.
        adjustUsage(-1);
        const int optionTags[] = {tagOption1, tagOption2, tagOption3, tagOption4, tagOption5};
        for (int which = 0; which < 5; ++which) {
            if (own)
                own->RecordChangeOld(this, optionTags[which], &m_options[which], 0);
        }
        const QByteArray record = expressionRecord();
        if (own && m_expression)
            own->RecordChangeOld(this, tagExpression, record.constData(),
                                 static_cast<int>(record.size()));
        adjustArgumentUsage(-1);
        if (own) {
            // Undo replays these in reverse: the function before the map it owns.
            dropValueMap();
            const QByteArray function = m_function.Encode();
            own->RecordChangeOld(this, tagFunction, function.constData(),
                                 static_cast<int>(function.size()));
            const std::int32_t extra = packedExtra();
            own->RecordChangeOld(this, tagExtra, &extra, 0);
            const double bounds[] = {m_lower, m_upper};
            own->RecordChangeOld(this, tagRange, bounds, 2);
        }
        m_options = {};
        m_expression.Release();
        m_expressionFlag = false;
        m_valueMap.Release();
        m_function = {};
        m_lower = m_upper = 0.0;
        m_extraSelector = m_extraValue = 0;
        raiseOnProject(chFormulas);
        raise(chFormula);
    }
    if (own)
        own->RecordChange(this, tagOwner, &m_owner, &owner, 0, 0);
    m_owner = owner;
    if (owner == formulaOwner) {
        if (!replaying() && !reading())
            takeDefaultFormula();
        adjustUsage(+1);
        raiseOnProject(chFormulas);
        raise(chFormula);
    }
    m_schema =
        owner == formulaOwner ? (m_schema | formulaSchemaBit) : (m_schema & ~formulaSchemaBit);
    if (!replaying() && project)
        project->Fields().OnFieldKindChanged(this, old);
    raise(chOwner);
}

void CFieldDef::applyLowFlags(std::uint16_t value)
{
    const std::uint16_t low = value & 0x3F;
    const std::uint16_t old = m_flags & 0x3F;
    if (low == old)
        return;
    CProjectServices *project = ProjectOf(this);
    const bool linkChanged = ((low ^ old) & 0x8) != 0;
    if (!replaying() && linkChanged && project)
        project->Fields().OnFieldFlagChanging(this);
    if (!replaying() && (low & 0x20) && !(old & 0x20) && project) {
        // At most one field definition holds bit 0x20.
        XPtr<XIterator> fields;
        project->Project().GetFieldDefs(&fields);
        XPtr<XObj> next;
        while (fields && fields->Next(next)) {
            CFieldDef *other = Of(next.Get());
            if (other && other != this && (other->m_flags & 0x20)) {
                const std::int16_t cleared = static_cast<std::int16_t>(other->m_flags & 0x1F);
                other->SetFieldValue(tagLowFlags, &cleared, 0);
            }
        }
    }
    const std::uint16_t flags = static_cast<std::uint16_t>((m_flags & 0xFFC0) | low);
    if (CDataFactory *own = factory())
        own->RecordChange(this, tagLowFlags, &m_flags, &flags, 0, 0);
    m_flags = flags;
    if (!replaying() && linkChanged && project)
        project->Fields().OnFieldFlagChanged(this);
    raise(linkChanged ? chLink : chAppearance);
}

void CFieldDef::applyHighFlags(std::uint16_t value)
{
    std::uint16_t high = value & 0xFFC0;
    const bool mailField = ((m_schema >> 8) & 0xff) == 13;
    if (reading() && !mailField)
        high &= ~0x40;
    const std::uint16_t old = m_flags & 0xFFC0;
    if (high == old)
        return;
    CProjectServices *project = ProjectOf(this);
    if (!replaying() && mailField && (high & 0x40) && !(old & 0x40) && project) {
        XPtr<XIterator> fields;
        project->Project().GetFieldDefs(&fields);
        XPtr<XObj> next;
        while (fields && fields->Next(next)) {
            CFieldDef *other = Of(next.Get());
            if (other && other != this && (other->m_flags & 0x40)) {
                const std::int16_t cleared = static_cast<std::int16_t>(other->m_flags & 0xFF80);
                other->SetFieldValue(tagHighFlags, &cleared, 0);
            }
        }
    }
    const std::uint16_t flags = static_cast<std::uint16_t>((m_flags & 0x3F) | high);
    if (CDataFactory *own = factory())
        own->RecordChange(this, tagHighFlags, &m_flags, &flags, 0, 0);
    m_flags = flags;
    raise(chAppearance);
    if (!replaying() && mailField && (old & 0x40) && !(high & 0x40))
        raise(chFormulas);
    if ((old ^ high) & 0x80)
        raise(chFormatValue);
}

void CFieldDef::applyFormatValue(const void *data)
{
    const auto value = field_def_attributes::ReadAttribute<std::int32_t>(data);
    const int type = FieldType();
    if (type == 2) {
        if (value == m_nameFormat)
            return;
        if (CDataFactory *own = factory())
            own->RecordChange(this, tagFormatValue, &m_nameFormat, &value, 0, 0);
        m_nameFormat = value;
        raise(chFormatValue);
        return;
    }
    const int classId = type == 3   ? fciMoneyFmt
                        : type == 4 ? fciAmountFmt
                        : type == 5 ? fciPictureFmt
                                    : 0;
    if (!classId)
        return;
    XPtr<XObj> found;
    CDataUnknown *target = nullptr;
    if (value != -1 && FindCachedObject(classId, value, &found) && found)
        target = found->AsDataUnknown();
    if (target && target->GetClassId() != classId)
        target = nullptr;
    if (type == 5 && !target && value != -1)
        return;
    if (target == m_formatObject.Get())
        return;
    if (CDataFactory *own = factory())
        own->RecordChangeShort(this, tagFormatValue, m_formatObject.Get(), target);
    m_formatObject = XPtr<CDataUnknown>(target);
    raise(type == 5 ? chAppearance : chFormatValue);
}

void CFieldDef::applyReference(int tag, const void *data)
{
    const auto id = field_def_attributes::ReadAttribute<std::int32_t>(data);
    const int classId = field_def_attributes::ReferenceClass(tag);
    CDataUnknown *target = nullptr;
    if (id != -1) {
        XPtr<XObj> found;
        if (FindCachedObject(classId, id, &found) && found)
            target = found->AsDataUnknown();
        // An id that names no object of the class changes nothing.
        if (!target || target->GetClassId() != classId)
            return;
    }
    XPtr<CDataUnknown> &slot = m_formats[referenceIndex(tag)];
    if (target == slot.Get())
        return;
    if (CDataFactory *own = factory())
        own->RecordChangeShort(this, tag, slot.Get(), target);
    slot = XPtr<CDataUnknown>(target);
    raise(chAppearance);
}

void CFieldDef::applyDesignated(bool on)
{
    CProjectServices *project = ProjectOf(this);
    if (!project)
        return;
    const bool designated = isDesignated();
    if (on == designated)
        return;
    const std::int32_t id = on ? GetId() : -1;
    project->Root().SetFieldValue(-86, &id, 0);
}

void CFieldDef::applyOption(int tag, std::uint8_t value)
{
    if (!IsFormulaField())
        return;
    const int which = tag == tagOption1   ? 0
                      : tag == tagOption2 ? 1
                      : tag == tagOption3 ? 2
                      : tag == tagOption4 ? 3
                                          : 4;
    // The last three options are truth values.
    if (which >= 2)
        value = value ? 1 : 0;
    if (m_options[which] == value)
        return;
    if (CDataFactory *own = factory())
        own->RecordChange(this, tag, &m_options[which], &value, 0, 0);
    m_options[which] = value;
    raiseOnProject(chFormulas);
    raise(chFormula);
}

void CFieldDef::applyExpression(const char *data, int count)
{
    if (!IsFormulaField())
        return;
    XPtr<CExpression> loaded;
    bool flag = false;
    if (data && count >= 1) {
        flag = data[0] != 0;
        if (count > 1) {
            CProjectFieldDefHolder holder(this);
            const char *cursor = data + 1;
            bool ok = false;
            loaded = CExpression::Load(cursor, data + count, &holder, &ok);
            // A block that cannot be read whole (cut, forged, or with bytes after it) is not
            // kept half-read.
            if (!ok || cursor != data + count)
                return;
        }
    }
    const QByteArray before = expressionRecord();
    QByteArray after(1, static_cast<char>(flag ? 1 : 0));
    if (loaded)
        after.append(loaded->ToBytes());
    if (before == after)
        return;
    adjustUsage(-1);
    if (CDataFactory *own = factory())
        own->RecordChange(this, tagExpression, before.constData(), after.constData(),
                          static_cast<int>(before.size()), static_cast<int>(after.size()));
    m_expressionFlag = flag;
    m_expression = std::move(loaded);
    adjustUsage(+1);
    raiseOnProject(chFormulas);
    raise(chFormula);
}

void CFieldDef::applyIncrement(int tag, const void *data)
{
    if (tag == tagIncrementFlags) {
        const auto flags =
            static_cast<std::uint16_t>(field_def_attributes::ReadAttribute<std::uint16_t>(data));
        if (flags == m_incrementFlags)
            return;
        if (CDataFactory *own = factory())
            own->RecordChange(this, tag, &m_incrementFlags, &flags, 0, 0);
        m_incrementFlags = flags;
        raise(chIncrement);
        return;
    }
    const int which = tag == tagIncrement1 ? 0 : tag == tagIncrement2 ? 1 : 2;
    const auto value = field_def_attributes::ReadAttribute<std::int32_t>(data);
    if (value == m_increments[which])
        return;
    if (CDataFactory *own = factory())
        own->RecordChange(this, tag, &m_increments[which], &value, 0, 0);
    m_increments[which] = value;
}

} // namespace kvx
