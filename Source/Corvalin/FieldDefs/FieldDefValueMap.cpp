// The value map of a formula field of the map function: made with the function, converted
// when the field it reads or the field itself changes type, replaced whole under undo, stored
// as one record per entry and moved with the field after a copy.

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/ValueMap.h"
#include "Corvalin/FieldDefs/ValueMapPair.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/ConstantStyles.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/ValueFormatStyles.h"

#include <cstdint>

namespace kvx {

namespace field_def_value_map {

/// The value map before and after a change. Undo puts `before` back when the code has bit 1,
/// redo puts `after` back when it has bit 2.
struct ValueMapUndoItem
{
    int code = 0;
    XPtr<CMapsTo6> before;
    XPtr<CMapsTo6> after;
    bool kept = false; ///< the step holds the item and frees it
};

std::intptr_t ValueMapUndoCallback(int code, CDataUnknown *object, std::int32_t, std::intptr_t data)
{
    auto *item = reinterpret_cast<ValueMapUndoItem *>(data);
    if (!item)
        return 0;
    switch (code) {
    case 1024:
        item->kept = true;
        return data;
    case 1:
    case 2:
        if ((item->code & code) == 0)
            return 0;
        if (CFieldDef *field = object ? object->AsFieldDefinition() : nullptr)
            field->RestoreValueMap(code == 1 ? item->before.Get() : item->after.Get());
        return 0;
    case 0:
        delete item;
        return 0;
    default:
        return 0;
    }
}

/// A private copy of `map` (null stays null): undo items never share a map with the field.
XPtr<CMapsTo6> Copied(const CMapsTo6 *map)
{
    return map ? map->CopyEx(true) : XPtr<CMapsTo6>();
}

} // namespace field_def_value_map

void CFieldDef::RestoreValueMap(const CMapsTo6 *map)
{
    m_valueMap = field_def_value_map::Copied(map);
    raiseOnProject(chFormulas);
    raise(chFormula);
}

void CFieldDef::recordValueMap(int code, const CMapsTo6 *after)
{
    CDataFactory *own = factory();
    if (!own)
        return;
    auto *item = new field_def_value_map::ValueMapUndoItem{
        code, field_def_value_map::Copied(m_valueMap.Get()), field_def_value_map::Copied(after)};
    own->RecordCallbackFront(this, 0, &field_def_value_map::ValueMapUndoCallback,
                             reinterpret_cast<std::intptr_t>(item));
    if (!item->kept)
        delete item;
}

void CFieldDef::dropValueMap()
{
    if (!m_valueMap)
        return;
    if (!replaying())
        recordValueMap(1, nullptr);
    m_valueMap.Release();
}

bool CFieldDef::valueStyleOf(XChFieldDef *field, XPtr<XProperty> &out)
{
    out.Release();
    CFieldDef *own = Of(field);
    if (!own)
        return false;
    XProperty *made = nullptr;
    const int type = own->FieldType();
    if (type != 3 && type != 4)
        return false;
    if (!XCreateProp(&made, type == 4 ? xpAmountStyle : xpMoneyStyle) || !made)
        return false;
    out.Attach(made);
    if (!own->GetProp(made, false)) {
        out.Release();
        return false;
    }
    return true;
}

void CFieldDef::makeValueMap()
{
    CProjectServices *project = ProjectOf(this);
    XPtr<CMapsTo6> map(new CMapsTo6(project ? &project->Project() : nullptr));
    const XVariant *first =
        m_function.arguments.empty() ? nullptr : &m_function.arguments.front().value;
    XObj *held = first && first->GetKind() == xvObject ? first->GetObject() : nullptr;
    if (XChFieldDef *keyField = held ? held->AsFieldDef() : nullptr) {
        XPtr<XProperty> style;
        valueStyleOf(keyField, style);
        map->SetKeyType(keyField->TypeWord() & ~formulaSchemaBit, style.Get());
    }
    map->SetValType(m_schema & ~formulaSchemaBit, nullptr, nullptr);
    m_valueMap = std::move(map);
}

void CFieldDef::applyValueMap(const void *data, int count)
{
    // The map is handed over in memory only: bytes read from a file are never taken for one.
    if (reading() || count != 0 || !data)
        return;
    auto *given = static_cast<const XMapsTo6 *>(data);
    auto *map = dynamic_cast<const CMapsTo6 *>(given);
    if (!IsFormulaField() || !map || (m_valueMap && m_valueMap->Equals(*map)))
        return;
    recordValueMap(3, map);
    m_valueMap = field_def_value_map::Copied(map);
    raiseOnProject(chFormulas);
    raise(chFormula);
}

void CFieldDef::applyMatchCase(std::uint8_t value)
{
    if (m_valueMap)
        m_valueMap->SetMatchCase((value & 1) != 0);
}

void CFieldDef::applyMapEntry(const void *data, int count)
{
    if (!IsFormulaField() || !m_valueMap)
        return;
    CValueMapEntry entry;
    // A cut or overlong block is refused whole: no half-read entry enters the map.
    if (CValueMapEntry::Decode(data, count, this, entry) != CValueMapEntry::EDecode::Read)
        return;
    m_valueMap->SetAt(entry.key, entry.value, entry.isDefault);
}

std::vector<CValueMapEntry> CFieldDef::valueMapEntries() const
{
    std::vector<CValueMapEntry> entries;
    for (CMapsTo6Pair pair(m_valueMap.Get()); pair; ++pair) {
        CValueMapEntry entry;
        entry.isDefault = pair.IsDefault();
        entry.key = pair.Key();
        entry.value = pair.Val();
        entries.push_back(std::move(entry));
    }
    return entries;
}

void CFieldDef::convertValueMap(XProperty *oldStyle)
{
    if (!m_valueMap)
        return;
    XPtr<CMapsTo6> converted = m_valueMap->CopyEx(true);
    XPtr<XProperty> newStyle;
    valueStyleOf(this, newStyle);
    if (!converted->SetValType(m_schema & ~formulaSchemaBit, oldStyle, newStyle.Get()))
        return;
    recordValueMap(3, converted.Get());
    m_valueMap = std::move(converted);
}

void CFieldDef::convertValueMapKeys(XChFieldDef *keyField)
{
    if (!m_valueMap || !keyField)
        return;
    XPtr<CMapsTo6> converted = m_valueMap->CopyEx(true);
    XPtr<XProperty> style;
    valueStyleOf(keyField, style);
    if (!converted->SetKeyType(keyField->TypeWord() & ~formulaSchemaBit, style.Get()))
        return;
    recordValueMap(3, converted.Get());
    m_valueMap = std::move(converted);
    raiseOnProject(chFormulas);
    raise(chFormula);
}

void CFieldDef::remapValueMap(XRecache &mapper)
{
    if (!m_valueMap)
        return;
    // The map may be shared with the source's undo records: the copy gets one of its own.
    XPtr<CMapsTo6> copy = m_valueMap->CopyEx(true);
    CProjectServices *project = ProjectOf(this);
    copy->RemapRefs(mapper, project ? &project->Project() : nullptr);
    m_valueMap = std::move(copy);
}

} // namespace kvx
