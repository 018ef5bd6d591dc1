#include "Corvalin/Project/Actions/FontReplaceAction.h"

#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Formats/LogFont.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Project/Actions/FontReplacer.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XVariant.h"

#include <QString>

#include <algorithm>

namespace kvx {

namespace font_replace_action {

using CFaceProp = CPropT<CTextStyle, xpTextStyle>;

/// The longest face a font keeps: its room less the terminating zero.
bool givesRichText(CDataUnknown &object)
{
    if (object.GetClassId() == ciSubTitle)
        return true;
    if (object.GetClassId() != ciDrawing)
        return false;
    CDrawing *drawing = object.AsDrawing();
    return drawing && CDrawing::IsRichTextKind(drawing->Type());
}

} // namespace font_replace_action

CFontReplaceAction::CFontReplaceAction(IFontReplacer &replacer)
    : m_replacer(replacer)
{}

void CFontReplaceAction::Apply(CDataUnknown *object)
{
    if (!object)
        return;
    object->RemapRefs(*this);
    if (font_replace_action::givesRichText(*object))
        replaceRichText(*object);
}

XDataUnknown *CFontReplaceAction::Recache(XDataUnknown *cached)
{
    CDataUnknown *object = cached ? cached->AsDataUnknown() : nullptr;
    // A shared font is referred to from many objects: its face is replaced once.
    if (object && object->GetClassId() == fciLogFont && m_fontsMet.insert(object).second)
        replaceFace(*object);
    return cached;
}

void CFontReplaceAction::replaceFace(CDataUnknown &font)
{
    XPtr<font_replace_action::CFaceProp> style(new font_replace_action::CFaceProp());
    style->m_members = CLogFont::Covered;
    XVariant value;
    value.SetObject(style.Get());
    if (!font.GetValue(value))
        return;
    const QString face = style->FaceName();
    QString replaced;
    if (!m_replacer.ReplaceFaceName(face, replaced) || replaced == face)
        return;
    style->SetFaceName(replaced);
    font.SetValue(value);
    // The cache finds shared fonts by value: file this one under its new face.
    CDataHolder *factory = font.GetFactory();
    if (CDataCacher *cache = factory ? factory->GetCache() : nullptr)
        cache->Reindex(&font);
    ++m_faces;
}

void CFontReplaceAction::replaceRichText(CDataUnknown &object)
{
    XVariant text;
    if (!object.GetValue(text) || text.GetKind() != xvText)
        return;
    const QString before = text.GetText();
    QString after;
    if (!m_replacer.ReplaceRichTextFonts(before, after) || after == before)
        return;
    XVariant replaced;
    replaced.SetText(after);
    object.WriteNotified(replaced);
    ++m_texts;
}

} // namespace kvx
