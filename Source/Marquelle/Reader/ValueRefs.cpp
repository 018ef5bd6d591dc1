#include "Marquelle/Reader/ValueRefs.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Marquelle/Reader/FieldDefReader.h"
#include "Marquelle/Reader/FileReader.h"
#include "Marquelle/Reader/PhotoReader.h"
#include "Marquelle/Reader/ReadContext.h"
#include "Marquelle/Reader/TextReader.h"
#include "Marquelle/Values/CharSets.h"

#include <cstdint>

namespace ZT4 {

namespace {

/// The field kinds whose values the box's person holds.
constexpr int valueRefsRecordKinds[] = {1, 2};

/// The reference's bytes, borrowed for a lookup.
QByteArray valueRefsKey(QByteArrayView reference)
{
    return reference.isNull() ? QByteArray()
                              : QByteArray::fromRawData(reference.data(), reference.size());
}

QString valueRefsText(QByteArrayView reference)
{
    return reference.isNull() ? QString() : QString::fromUtf8(reference);
}

/// The entry of `table` that `reference` names, looked up once: `known` keeps the answer.
template <class Object, class Table>
Object *valueRefsEntry(QHash<QByteArray, Object *> &known, QByteArrayView reference,
                       const Table &table, bool fallback)
{
    const QByteArray key = valueRefsKey(reference);
    auto kept = known.find(key);
    if (kept != known.end())
        return *kept;
    Object *entry = table.Find(valueRefsText(reference), fallback);
    known.insert(QByteArray(key.constData(), key.size()), entry);
    return entry;
}

} // namespace

CValueRefs::Field &CValueRefs::FieldOf(QByteArrayView reference)
{
    const QByteArray key = valueRefsKey(reference);
    auto known = m_fields.find(key);
    if (known != m_fields.end())
        return *known;
    Field field;
    CFld *read = m_context.FieldDefs().Find(valueRefsText(reference), false);
    field.definition = read ? read->Definition() : nullptr;
    if (field.definition) {
        field.base = field.definition->TypeWord() & 0xff;
        for (int kind : valueRefsRecordKinds)
            field.ownedByPerson = field.ownedByPerson || field.definition->GetKind() == kind;
    }
    return *m_fields.insert(QByteArray(key.constData(), key.size()), field);
}

bool CValueRefs::IsLink(Field &field)
{
    if (field.link < 0) {
        constexpr std::int32_t linkOption = 0x8;
        kvx::XPropAuto<kvx::CFieldDefStyleProp> style(kvx::CFieldDefStyle::mLink);
        field.link = field.definition && field.definition->GetFieldDefStyle(style) &&
                             (style.m_members & kvx::CFieldDefStyle::mLink) &&
                             (style.m_flags & linkOption) != 0
                         ? 1
                         : 0;
    }
    return field.link == 1;
}

const CValueRefs::Look &CValueRefs::LookOf(QByteArrayView reference)
{
    // A null reference and an empty one are the same key of the table.
    if (m_lastLookKnown && QByteArrayView(m_lastLookKey) == reference)
        return m_lastLook;
    const QByteArray key = valueRefsKey(reference);
    auto known = m_looks.find(key);
    if (known == m_looks.end()) {
        Look look;
        look.look = m_context.Texts().Find(valueRefsText(reference), false);
        if (look.look)
            look.codePage = CharsetToCodePage(look.look->m_font.lfCharSet);
        known = m_looks.insert(QByteArray(key.constData(), key.size()), look);
    }
    m_lastLookKey = reference.toByteArray();
    m_lastLook = *known;
    m_lastLookKnown = true;
    return m_lastLook;
}

CUrl *CValueRefs::FileOf(QByteArrayView reference)
{
    return valueRefsEntry(m_files, reference, m_context.Files(), false);
}

CPht *CValueRefs::PhotoOf(QByteArrayView reference)
{
    return valueRefsEntry(m_photos, reference, m_context.Photos(), true);
}

} // namespace ZT4
