#include "Corvalin/Annotations/RepTextRefs.h"

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/RecacheMap.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XVariant.h"

#include <cstring>
#include <new>

namespace kvx {

namespace rep_text_refs {

/// The project's object of that class and id; null when there is none.
XPtr<CDataUnknown> projectObject(CDataUnknown &owner, int classId, std::int32_t id)
{
    CDataHolder *factory = owner.GetFactory();
    CDataUnknown *project = factory ? factory->GetRoot() : nullptr;
    XPtr<XObj> found;
    if (!project || !project->FindChild(classId, id, &found) || !found)
        return {};
    return XPtr<CDataUnknown>(found->AsDataUnknown());
}

/// Lets one format object fill its own members of a text-style property.
void fillFrom(CDataUnknown *format, XProperty *property)
{
    if (!format)
        return;
    XVariant value;
    value.SetObject(property);
    format->GetValue(value);
}

} // namespace rep_text_refs

void CRepTextRefs::SetDefault(CDataUnknown &owner, std::int32_t height, std::int32_t weight)
{
    XPtr<CTextStyleProp> style;
    style.Assign(new (std::nothrow) CTextStyleProp());
    if (!style)
        return;
    style->m_members = CTextStyle::AllMembers;
    style->SetFaceName(QStringLiteral("Verdana"));
    style->m_font.lfHeight = height;
    style->m_font.lfWeight = weight;
    XPtr<CDataUnknown> font;
    XPtr<CDataUnknown> format;
    owner.CachedIdOf(style.Get(), fciLogFont, &font);
    owner.CachedIdOf(style.Get(), fciTextFmt, &format);
    m_font = font;
    m_format = format;
}

bool CRepTextRefs::Fill(XProperty *property) const
{
    auto *text = ExactCast<CTextStyle>(property);
    if (!text)
        return false;
    if (text->m_members == 0)
        text->m_members = CTextStyle::AllMembers;
    const std::int32_t asked = text->m_members;
    property->SetApplicableMembers(0);
    rep_text_refs::fillFrom(m_font.Get(), property);
    text->m_members = asked;
    rep_text_refs::fillFrom(m_format.Get(), property);
    text->m_members = asked;
    return true;
}

void CRepTextRefs::Apply(CDataUnknown &owner, XProperty *property)
{
    owner.ApplyFormatProp(property, m_font.Get(), m_fontTag, fciLogFont, fontMembers);
    owner.ApplyFormatProp(property, m_format.Get(), m_formatTag, fciTextFmt, formatMembers);
}

bool CRepTextRefs::Take(CDataUnknown &owner, int tag, const void *data)
{
    if (!Handles(tag))
        return false;
    std::int32_t id = -1;
    if (data)
        std::memcpy(&id, data, sizeof id);
    const bool isFont = tag == m_fontTag;
    XPtr<CDataUnknown> &slot = isFont ? m_font : m_format;
    XPtr<CDataUnknown> found =
        rep_text_refs::projectObject(owner, isFont ? fciLogFont : fciTextFmt, id);
    if (found.Get() == slot.Get())
        return false;
    if (CDataFactory *factory = model_services::FactoryOf(&owner))
        factory->RecordChangeShort(&owner, tag, slot.Get(), found.Get());
    slot = found;
    return true;
}

void CRepTextRefs::Remap(XRecache &mapper)
{
    RemapReference(mapper, m_font);
    RemapReference(mapper, m_format);
}

void CRepTextRefs::Announce(XAction &action) const
{
    if (m_font)
        action.OnReference(static_cast<XObject *>(m_font.Get()));
    if (m_format)
        action.OnReference(static_cast<XObject *>(m_format.Get()));
}

void CRepTextRefs::Write(XAction &action) const
{
    // A reference that is missing (an item never attached) writes nothing.
    if (m_font) {
        const std::int32_t id = m_font->GetId();
        action.OnField(m_fontTag, &id, 0);
    }
    if (m_format) {
        const std::int32_t id = m_format->GetId();
        action.OnField(m_formatTag, &id, 0);
    }
}

void CRepTextRefs::WriteOne(int tag, XAction &action) const
{
    const XPtr<CDataUnknown> &slot = tag == m_fontTag ? m_font : m_format;
    if (Handles(tag) && slot) {
        const std::int32_t id = slot->GetId();
        action.OnField(tag, &id, 0);
    }
}

XObj *CRepTextRefs::Named(int tag) const
{
    const XPtr<CDataUnknown> &slot = tag == m_fontTag ? m_font : m_format;
    return Handles(tag) && slot ? static_cast<XObject *>(slot.Get()) : nullptr;
}

void CRepTextRefs::RemapOne(int tag, XRecache &mapper)
{
    if (Handles(tag))
        RemapReference(mapper, tag == m_fontTag ? m_font : m_format);
}

} // namespace kvx
