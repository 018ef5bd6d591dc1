#include "Marquelle/Writer/ModelAccess.h"

#include "Corvalin/Boundary/CodePages.h"
#include "Corvalin/Boundary/LineBreaks.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Platform/CodePage/CharSets.h"
#include "Platform/CodePage/CodePage.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XDataUnknown.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVariant.h"

#include <vector>

namespace ZT4 {

QString GetObjectName(kvx::XObj *object)
{
    kvx::XPtr<kvx::XObject> named(object);
    if (!named)
        return QString::fromLatin1(invalidObjectName);
    kvx::XVariant name;
    named->GetDisplayName(name);
    return name.GetKind() == kvx::xvText ? name.GetText() : QString();
}

QByteArray GetObjectNameBytes(kvx::XObj *object, unsigned codePage)
{
    kvx::XPtr<kvx::XObject> named(object);
    if (!named)
        return QByteArray(invalidObjectName);
    return TextToCodePage(GetObjectName(object), codePage);
}

bool GetObjectValueOf(kvx::XObj *object, kvx::XVariant &out)
{
    kvx::CDataUnknown *element = object ? object->AsDataUnknown() : nullptr;
    if (!element) {
        out.Clear();
        return false;
    }
    return element->GetValue(out);
}

bool IsValueEmpty(kvx::XChFieldVal *value)
{
    if (!value)
        return true;
    kvx::XVariant held;
    GetObjectValueOf(value, held);
    switch (value->GetValueKind()) {
    case kvx::xvObject: {
        if (held.GetKind() != kvx::xvObject)
            return true;
        kvx::XPtr<kvxpu::IPUPicture> picture(held.GetObject());
        return !picture || !picture->GetImage();
    }
    case kvx::xvText:
        return held.GetKind() != kvx::xvText || held.GetText().isEmpty();
    case kvx::xvMoney:
    case kvx::xvAmount:
    case kvx::xvDate:
        return held.GetKind() == kvx::xvEmpty;
    default:
        return false;
    }
}

QByteArray TextToCodePage(const QString &text, unsigned codePage)
{
    if (text.isEmpty())
        return QByteArray();
    return zt::platform::unicodeToCodePage(text, codePage);
}

QByteArray ValueToCodePage(const kvx::XVariant &value, unsigned codePage)
{
    return value.GetKind() == kvx::xvText ? TextToCodePage(value.GetText(), codePage)
                                          : QByteArray();
}

QString WithoutLineBreaks(const QString &text)
{
    std::u16string buffer(reinterpret_cast<const char16_t *>(text.utf16()), size_t(text.size()));
    RemoveCRLF(buffer.data());
    return QString::fromUtf16(buffer.c_str());
}

bool IsAssistantStyle(std::int32_t branchStyle)
{
    return (branchStyle & 0x1F) == 21;
}

bool IsCollapsed(kvx::XChPosition *position)
{
    return position && (position->GetFlags(false) & 0x100u) != 0;
}

bool IsHidden(kvx::XChPosition *position, bool resolved)
{
    return position && (position->GetFlags(resolved) & 0x200u) != 0;
}

bool IsPictureHidden(kvx::XChPosition *position)
{
    return position && (position->GetFlags(false) & 0x400u) != 0;
}

bool IsAutoWidth(kvx::XChPosition *position, bool resolved)
{
    return position && (position->GetFlags(resolved) & 0x800u) != 0;
}

bool IsAutoHeight(kvx::XChPosition *position, bool resolved)
{
    return position && (position->GetFlags(resolved) & 0x1000u) != 0;
}

std::int32_t GetDrawingKind(kvx::XDataUnknown *drawing)
{
    if (!drawing)
        return 0;
    kvx::XPropAuto<kvx::CPropT<kvx::CDrawingStyle, kvx::xpDrawingStyle>> style(
        kvx::CDrawingStyle::mKind);
    if (!drawing->GetProp(&style, false) || !(style.m_members & kvx::CDrawingStyle::mKind))
        return 0;
    return style.m_kind;
}

bool IsLineDrawing(kvx::XDataUnknown *drawing)
{
    return GetDrawingKind(drawing) == 1;
}

bool IsShapeDrawing(kvx::XDataUnknown *drawing)
{
    const std::int32_t kind = GetDrawingKind(drawing);
    return kind != 0 && kind != 1;
}

bool IsTextDrawing(kvx::XDataUnknown *drawing)
{
    const std::int32_t kind = GetDrawingKind(drawing);
    return kind == 3 || kind == 4 || kind == 5 || kind == 8;
}

bool IsPictureDrawing(kvx::XDataUnknown *drawing)
{
    return GetDrawingKind(drawing) == 6;
}

bool IsTableDrawing(kvx::XDataUnknown *drawing)
{
    const kvx::CDrawing *own = kvx::CDrawing::Of(drawing);
    return own && own->GetTable() != nullptr;
}

bool IsLegendDrawing(kvx::XDataUnknown *drawing)
{
    const kvx::CDrawing *own = kvx::CDrawing::Of(drawing);
    return own && own->GetLegend() != nullptr;
}

void FindRegisteredObject(kvx::XObj *object, kvx::XPtr<kvx::XObj> &out)
{
    out = kvx::XPtr<kvx::XObj>();
    kvx::CDataUnknown *element = object ? object->AsDataUnknown() : nullptr;
    kvx::CDataUnknown *holder = element ? element->GetHolder() : nullptr;
    if (!holder || !holder->FindChild(element->GetClassId(), element->GetId(), &out))
        out = kvx::XPtr<kvx::XObj>();
}

bool FindRegisteredObject(kvx::XObj *object)
{
    kvx::XPtr<kvx::XObj> found;
    FindRegisteredObject(object, found);
    return bool(found);
}

bool GetLongParameter(kvx::XProject *project, int id, std::int32_t &value, std::int32_t fallback)
{
    value = fallback;
    kvx::CProject *own = project ? kvx::ProjectObject(project) : nullptr;
    kvx::XVariant parameter;
    if (!own || !own->Parameters().GetParamValue(id, -1, parameter) ||
        parameter.GetKind() != kvx::xvInt)
        return false;
    value = parameter.GetInt();
    return true;
}

std::int32_t GetTextCharset(const QString &text)
{
    const std::u16string buffer(reinterpret_cast<const char16_t *>(text.utf16()),
                                size_t(text.size()));
    // The code page of the leading run only; the length it covers is not looked at.
    const unsigned codePage = nsAW::GetCodePage(buffer.c_str(), nullptr, nullptr);
    if (codePage == 0)
        return 0;
    return zt::platform::charSetOfCodePage(codePage);
}

} // namespace ZT4
