#include "Corvalin/Formats/BackgroundFormat.h"

#include "Corvalin/Cache/FormatCache.h"
#include "Corvalin/Formats/FormatClasses.h"
#include "Corvalin/Formats/FormatFields.h"
#include "Corvalin/Formats/FormatSupport.h"
#include "Corvalin/Formats/PictureFmt.h"
#include "Corvalin/Formats/PictureUrl.h"
#include "Corvalin/Model/RecacheMap.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XRecache.h"

#include <cstring>

namespace kvx {

using namespace formatsupport;

namespace {

enum : int {
    tagTypeByte = 0x10,
    tagColor = 0x24,
    tagFirst = 0x34,
    tagSecond = 0x44,
    tagRectFlags = 0x52,
    tagRect = 0x65,
};

constexpr std::uint8_t flagBits = 0xc0;
constexpr std::uint32_t white = 0xffffff;

// The background a property offers: a box style's member 0x2 or an image style's 0x80.
struct Offered
{
    CBackground *background = nullptr;
    std::int32_t *members = nullptr;
    std::int32_t bit = 0;
    std::int32_t kept = 0; ///< the other members a fill keeps
    std::int32_t all = 0;
    XProperty *property = nullptr;
};

bool offeredBackground(XObj *object, Offered &out)
{
    XProperty *property = object ? object->AsProperty() : nullptr;
    if (!property)
        return false;
    if (auto *box = const_cast<CBoxStyle *>(XPropT<CBoxStyle>::recordOf(*property))) {
        out = {&box->m_background,    &box->m_members, CBoxStyle::mBackground, 0x3d,
               CBoxStyle::AllMembers, property};
        return true;
    }
    if (auto *image = const_cast<CZtImageStyle *>(XPropT<CZtImageStyle>::recordOf(*property))) {
        out = {&image->m_background,      &image->m_members, CZtImageStyle::mBackground, 0x17e,
               CZtImageStyle::AllMembers, property};
        return true;
    }
    return false;
}

std::uint32_t simpleColor(std::uint32_t color)
{
    return color == noColor ? white : color;
}

/// The bits of a gradient word a background holds: its style, its flag and its variant.
constexpr std::uint32_t gradientWordBits = 0xffff;

std::uint32_t gradientWord(const CBackground &background)
{
    return static_cast<std::uint32_t>((background.m_gradientStyle & 0x7f00) |
                                      (background.m_gradientFlags & 0x8000)) |
           background.m_gradientVariant;
}

std::size_t backgroundHash(std::int32_t type, std::uint8_t flags, std::uint32_t color)
{
    switch (type) {
    case bkTransparent:
        return mix(0, 0);
    case bkSimple:
        return mix(mix(0, 1), simpleColor(color));
    default:
        return mix(mix(0, static_cast<std::size_t>(type) | flags), color);
    }
}

// The picture part of a background as the image style its picture format is interned from:
// the fitting word's bit 9 chooses between a scale and a width and height.
void placementToImageStyle(const CBackground &background, CZtImageStyle &style)
{
    style.m_members = CPictureFmt::Covered;
    if (background.m_fitting & 0x200) {
        style.m_sizeMode = ismAutoFrame;
        style.m_scale = {background.m_sizeX, background.m_sizeY};
        style.m_rect = {0, 0, CZtImageStyle::baseWidth, CZtImageStyle::baseHeight};
    } else {
        style.m_sizeMode = ismAutoScale;
        style.m_scale = {100, 100};
        style.m_rect = {0, 0, background.m_sizeX, background.m_sizeY};
    }
    style.m_keepAspect = (background.m_fitting & 0x100) ? 0 : 1;
    style.m_secondFlag = (background.m_fitting & 0x800) ? 0 : 1;
    style.m_alignment = static_cast<std::uint8_t>(background.m_fitting & 0xff);
}

// The reverse: a filled image style applied to the background's fitting word and size. The
// size keeps the scale in scale mode, where the background's size pair is a scale.
void applyImageStyle(const CZtImageStyle &style, CBackground &background)
{
    std::int32_t fitting = background.m_fitting & ~0xbff;
    if (!style.m_keepAspect)
        fitting |= 0x100;
    if (!style.m_secondFlag)
        fitting |= 0x800;
    if (style.m_sizeMode == ismAutoFrame) {
        fitting |= 0x200;
        background.m_sizeX = style.m_scale.cx;
        background.m_sizeY = style.m_scale.cy;
    } else {
        background.m_sizeX = style.m_rect.right - style.m_rect.left;
        background.m_sizeY = style.m_rect.bottom - style.m_rect.top;
    }
    background.m_fitting = fitting | style.m_alignment;
}

CDataCached *findShared(CDataHolder *project, int classId, int id)
{
    CDataCacher *cache = project ? project->GetCache() : nullptr;
    return cache ? cache->Find(classId, id) : nullptr;
}

} // namespace

bool CBckFmt::CanTake(const XProperty *property)
{
    Offered offered;
    if (!offeredBackground(const_cast<XProperty *>(property), offered))
        return false;
    return (*offered.members & offered.bit) && offered.background->m_type >= bkTransparent &&
           offered.background->m_type <= bkPicture;
}

bool CBckFmt::HashProperty(XObj *prototype, int classId, std::size_t &hash)
{
    if (const auto own = ownHash<CBckFmt>(prototype, classId, hash))
        return *own;
    XProperty *property = prototype ? prototype->AsProperty() : nullptr;
    Offered offered;
    if (!CanTake(property) || !offeredBackground(property, offered))
        return false;
    const CBackground &background = *offered.background;
    hash =
        backgroundHash(background.m_type, static_cast<std::uint8_t>(background.m_flags & flagBits),
                       background.m_color);
    return true;
}

CPictureUrl *CBckFmt::Picture() const
{
    if (Type() != bkTexture && Type() != bkPicture)
        return nullptr;
    return formatOf<CPictureUrl>(m_first.GetObject());
}

CPictureFmt *CBckFmt::Placement() const
{
    if (Type() != bkTexture && Type() != bkPicture)
        return nullptr;
    return formatOf<CPictureFmt>(m_second.GetObject());
}

bool CBckFmt::matches(const CBackground &background)
{
    const std::int32_t type = Type();
    if (background.m_type != type)
        return false;
    const auto flags = static_cast<std::uint8_t>(background.m_flags & flagBits);
    switch (type) {
    case bkTransparent:
        return true;
    case bkSimple:
        return simpleColor(background.m_color) == m_color;
    case bkGradient:
        return flags == (m_typeByte & flagBits) && background.m_color == m_color &&
               background.m_secondColor == static_cast<std::uint32_t>(m_second.GetInt()) &&
               gradientWord(background) == static_cast<std::uint32_t>(m_first.GetInt());
    case bkTexture:
    case bkPicture: {
        if (flags != (m_typeByte & flagBits) || background.m_color != m_color)
            return false;
        // No picture is the project's empty picture; a picture of another project is
        // compared by value.
        CPictureUrl *held = Picture();
        CDataUnknown *wanted =
            background.m_picture ? background.m_picture->AsDataUnknown() : nullptr;
        if (!background.m_picture) {
            if (held && (held->GetId() != 0 || held->m_sourceKind != psNone))
                return false;
        } else if (wanted != held) {
            if (!held || !wanted || wanted->GetFactory() == GetFactory() || !held->IsEqual(wanted))
                return false;
        }
        XPropAuto<CImageStyleProp> placement(CPictureFmt::Covered);
        placementToImageStyle(background, placement);
        CPictureFmt *format = Placement();
        return format && format->IsEqual(&placement);
    }
    default:
        // Kept as read: the type byte and the colour are all it holds, and it must still
        // equal itself or every look-up would add one more.
        return flags == (m_typeByte & flagBits) && background.m_color == m_color;
    }
}

bool CBckFmt::IsEqual(XObj *other)
{
    if (auto *format = formatOf<CBckFmt>(other))
        return matchesFormat<CBoxStyleProp>(*this, *format, CBoxStyle::mBackground);
    Offered offered;
    return offeredBackground(other, offered) && matches(*offered.background);
}

std::size_t CBckFmt::HashKey()
{
    return backgroundHash(Type(), m_typeByte & flagBits, m_color);
}

// The records of a background, in the order they are written: the type byte (with the flag
// bits), then by type: nothing more for none; the colour for a simple colour; the colour, the
// gradient word and the second colour for a gradient; the colour, the picture source's and the
// picture format's ids (-1 for none) and, in files after backgroundRectVersion, the rectangle's
// flags and its four sides for a texture or a picture. A type byte gives the type's defaults
// first; the first and second records are read as the current type takes them; a rectangle of
// other than four sides is a damaged record. The picture source and the picture format are
// named, the picture source remapped (the format is filed under its new picture).
struct CBckFmtFields
{
    using Row = FormatField<CBckFmt>;
    using V = fieldtable::EFieldValue;

    static bool pictured(const CBckFmt &format)
    {
        return format.Type() == bkTexture || format.Type() == bkPicture;
    }

    static void writeTypeByte(const CBckFmt &format, int tag, XAction &action)
    {
        action.OnField(tag, &format.m_typeByte, 0);
    }
    static bool readTypeByte(CBckFmt &format, int, const void *data, int)
    {
        format.setDefaults(scalar<std::uint8_t>(data));
        return true;
    }

    static void writeColor(const CBckFmt &format, int tag, XAction &action)
    {
        if (format.Type() != bkTransparent)
            action.OnField(tag, &format.m_color, 0);
    }
    static bool readColor(CBckFmt &format, int, const void *data, int)
    {
        format.m_color = scalar<std::uint32_t>(data);
        return true;
    }

    template <int classId> static void writeSlot(const CBckFmt &format, int tag, XAction &action)
    {
        const XVariant &slot = classId == fciPictureUrl ? format.m_first : format.m_second;
        if (format.Type() == bkGradient) {
            const std::int32_t value = slot.GetInt();
            action.OnField(tag, &value, 0);
        } else if (pictured(format)) {
            CDataUnknown *named = classId == fciPictureUrl
                                      ? static_cast<CDataUnknown *>(format.Picture())
                                      : static_cast<CDataUnknown *>(format.Placement());
            const std::int32_t id = named ? named->GetId() : -1;
            action.OnField(tag, &id, 0);
        }
    }
    template <int classId> static bool readSlot(CBckFmt &format, int, const void *data, int)
    {
        XVariant &slot = classId == fciPictureUrl ? format.m_first : format.m_second;
        if (format.Type() == bkGradient) {
            // The gradient word's style, flag and variant are its low 16 bits, all a background
            // holds; more bits would make a format that equals no background, itself included.
            const std::int32_t value = scalar<std::int32_t>(data);
            slot.SetInt(classId == fciPictureUrl
                            ? static_cast<std::int32_t>(static_cast<std::uint32_t>(value) &
                                                        gradientWordBits)
                            : value);
        } else if (pictured(format)) {
            CDataCached *named = findShared(format.GetFactory(), classId, scalar<std::int32_t>(data));
            // No picture is a picture background's own choice; its placement is not: one that
            // names no picture format of the project leaves the type's own, or the background
            // would equal no other, itself included.
            if (named || classId == fciPictureUrl)
                slot.SetObject(named);
        }
        return true;
    }
    static XObj *namedPicture(const CBckFmt &format)
    {
        CPictureUrl *picture = format.Picture();
        return picture ? static_cast<CDataUnknown *>(picture) : nullptr;
    }
    static XObj *namedPlacement(const CBckFmt &format)
    {
        CPictureFmt *placement = format.Placement();
        return placement ? static_cast<CDataUnknown *>(placement) : nullptr;
    }
    static void remapPicture(CBckFmt &format, XRecache &mapper)
    {
        CDataUnknown *picture =
            format.m_first.GetObject() ? format.m_first.GetObject()->AsDataUnknown() : nullptr;
        if (!pictured(format) || !picture)
            return;
        CDataUnknown *replacement = Recached(mapper, picture);
        if (replacement == picture)
            return;
        format.m_first.SetObject(
            replacement ? static_cast<XObj *>(static_cast<XObject *>(replacement)) : nullptr);
        // Shared formats are found by value: file this one under its new picture.
        CDataHolder *factory = format.GetFactory();
        if (CDataCacher *cache = factory ? factory->GetCache() : nullptr)
            cache->Reindex(&format);
    }

    static void writeRectFlags(const CBckFmt &format, int tag, XAction &action)
    {
        if (pictured(format))
            action.OnField(tag, &format.m_rectFlags, 0);
    }
    static bool readRectFlags(CBckFmt &format, int, const void *data, int)
    {
        format.m_rectFlags = scalar<std::uint16_t>(data);
        return true;
    }
    static void writeRect(const CBckFmt &format, int tag, XAction &action)
    {
        if (pictured(format))
            action.OnField(tag, format.m_rect, 4);
    }
    static bool readRect(CBckFmt &format, int, const void *data, int count)
    {
        if (count != 4)
            return false;
        std::memcpy(format.m_rect, data, sizeof(format.m_rect));
        return true;
    }

    static constexpr Row row(int tag, int afterVersion,
                             void (*write)(const CBckFmt &, int, XAction &),
                             bool (*read)(CBckFmt &, int, const void *, int), V value,
                             const char *xmlName)
    {
        Row made{tag, afterVersion, nullptr, write, read, value};
        made.xmlName = xmlName;
        return made;
    }
    static constexpr Row slot(int tag, void (*write)(const CBckFmt &, int, XAction &),
                              bool (*read)(CBckFmt &, int, const void *, int),
                              XObj *(*names)(const CBckFmt &), void (*remap)(CBckFmt &, XRecache &),
                              const char *xmlName)
    {
        Row made = row(tag, 0, write, read, V::Codec, xmlName);
        made.names = names;
        made.remap = remap;
        return made;
    }
    static constexpr Row sides(int tag)
    {
        Row made = row(tag, backgroundRectVersion, &writeRect, &readRect, V::Array, "rectangle");
        made.fewestElements = 4;
        made.mostElements = 4;
        return made;
    }

    static const Row rows[];
};

const CBckFmtFields::Row CBckFmtFields::rows[] = {
    row(tagTypeByte, 0, &writeTypeByte, &readTypeByte, V::Scalar, "type"),
    row(tagColor, 0, &writeColor, &readColor, V::Scalar, "colour"),
    slot(tagFirst, &writeSlot<fciPictureUrl>, &readSlot<fciPictureUrl>, &namedPicture,
         &remapPicture, "first"),
    slot(tagSecond, &writeSlot<fciPictureFmt>, &readSlot<fciPictureFmt>, &namedPlacement, nullptr,
         "second"),
    row(tagRectFlags, backgroundRectVersion, &writeRectFlags, &readRectFlags, V::Scalar,
        "rectangle-flags"),
    sides(tagRect),
};

void CBckFmt::WriteFields(XAction &action)
{
    // The picture source and the picture format stand in the file first.
    fieldtable::ListFieldReferences<CBckFmt>(CBckFmtFields::rows, *this, action);
    CFormatObject::WriteFields(action);
}

void CBckFmt::WriteOwnFields(XAction &action)
{
    WriteFieldRecords<CBckFmt>(CBckFmtFields::rows, *this, action, versionOf(action));
}

void CBckFmt::ReadField(int tag, const void *data, int count)
{
    ReadFieldRecord<CBckFmt>(CBckFmtFields::rows, *this, tag, data, count);
}

ERecordFault CBckFmt::CheckField(int tag, const void *data, int count)
{
    return fieldtable::CheckFieldRecord<CBckFmt>(CBckFmtFields::rows, tag, data, count);
}

void CBckFmt::RemapRefs(XRecache &mapper)
{
    fieldtable::RemapFieldReferences<CBckFmt>(CBckFmtFields::rows, *this, mapper);
}

void CBckFmt::setDefaults(std::uint8_t typeByte)
{
    m_typeByte = typeByte;
    switch (Type()) {
    case bkTransparent:
        m_typeByte = 0;
        m_color = noColor;
        m_first.Clear();
        m_second.Clear();
        break;
    case bkSimple:
        m_typeByte = bkSimple;
        m_color = white;
        m_first.Clear();
        m_second.Clear();
        break;
    case bkGradient:
        m_color = white;
        m_first.SetInt(0);
        m_second.SetInt(0);
        break;
    case bkTexture:
    case bkPicture: {
        CBackground placement;
        placement.m_fitting =
            Type() == bkTexture ? CBackground::textureFitting : CBackground::pictureFitting;
        placement.m_sizeX = CZtImageStyle::baseWidth;
        placement.m_sizeY = CZtImageStyle::baseHeight;
        XPropAuto<CImageStyleProp> style(CPictureFmt::Covered);
        placementToImageStyle(placement, style);
        CDataHolder *project = GetFactory();
        XPtr<CDataCached> format =
            project ? InternFormat(*project, style, fciPictureFmt) : XPtr<CDataCached>();
        m_color = white;
        m_first.SetObject(findShared(project, fciPictureUrl, 0));
        m_second.SetObject(format.Get());
        if (Type() == bkPicture) {
            m_rectFlags = 0;
            std::memset(m_rect, 0, sizeof(m_rect));
        }
        break;
    }
    default:
        break; // kept as read; it matches its type byte and colour
    }
}

void CBckFmt::SetValue(const XVariant &value)
{
    Offered offered;
    if (!offeredBackground(value.GetObject(), offered) || !(*offered.members & offered.bit))
        return; // nothing to take
    const CBackground &background = *offered.background;
    const auto flags = static_cast<std::uint8_t>(background.m_flags & flagBits);
    m_first.Clear();
    m_second.Clear();
    switch (background.m_type) {
    case bkTransparent:
        m_typeByte = 0;
        m_color = noColor;
        break;
    case bkSimple:
        m_typeByte = bkSimple;
        m_color = simpleColor(background.m_color);
        break;
    case bkGradient:
        m_typeByte = static_cast<std::uint8_t>(bkGradient | flags);
        m_color = background.m_color;
        m_first.SetInt(static_cast<std::int32_t>(gradientWord(background)));
        m_second.SetInt(static_cast<std::int32_t>(background.m_secondColor));
        break;
    case bkTexture:
    case bkPicture: {
        CDataHolder *project = GetFactory();
        if (!project)
            return;
        m_typeByte = static_cast<std::uint8_t>(background.m_type | flags);
        m_color = background.m_color;
        const int pictureId = PictureUrlIdIn(background.m_picture.Get(), *project);
        m_first.SetObject(pictureId >= 0 ? findShared(project, fciPictureUrl, pictureId) : nullptr);
        XPropAuto<CImageStyleProp> style(CPictureFmt::Covered);
        placementToImageStyle(background, style);
        XPtr<CDataCached> format = InternFormat(*project, style, fciPictureFmt);
        m_second.SetObject(format.Get());
        m_rectFlags = static_cast<std::uint16_t>(background.m_rectFlags);
        for (int i = 0; i < 4; ++i)
            m_rect[i] = background.m_rect[static_cast<std::size_t>(i)];
        break;
    }
    default:
        break; // an unknown type leaves the object unchanged
    }
}

bool CBckFmt::GetValue(XVariant &out)
{
    Offered offered;
    if (!offeredBackground(out.GetObject(), offered))
        return false;
    const bool asked = (*offered.members & offered.bit) != 0;
    *offered.members &= offered.kept;
    if (asked) {
        CBackground &background = *offered.background;
        background.m_picture = nullptr;
        background.m_type = Type();
        background.m_flags = m_typeByte & flagBits;
        background.m_color = m_color;
        if (Type() == bkGradient) {
            const auto word = static_cast<std::uint32_t>(m_first.GetInt());
            background.m_gradientStyle = static_cast<std::int32_t>(word & 0x7f00);
            background.m_gradientFlags = static_cast<std::int32_t>(word & 0x8000);
            background.m_gradientVariant = static_cast<std::uint8_t>(word & 0xff);
            background.m_secondColor = static_cast<std::uint32_t>(m_second.GetInt());
        } else if (Type() == bkTexture || Type() == bkPicture) {
            if (CPictureUrl *picture = Picture())
                background.m_picture = static_cast<kvxpu::IPUPicture *>(picture);
            if (CPictureFmt *format = Placement()) {
                XPropAuto<CImageStyleProp> placement(CPictureFmt::Covered);
                XVariant value;
                value.SetObject(&placement);
                if (format->GetValue(value))
                    applyImageStyle(placement, background);
            }
            background.m_rectFlags = m_rectFlags;
            for (int i = 0; i < 4; ++i)
                background.m_rect[static_cast<std::size_t>(i)] = m_rect[i];
        }
        if (!background.m_picture) {
            CDataCached *shared = findShared(GetFactory(), fciPictureUrl, 0);
            CPictureUrl *empty = shared ? shared->AsPictureUrl() : nullptr;
            if (empty)
                background.m_picture = static_cast<kvxpu::IPUPicture *>(empty);
        }
        *offered.members |= offered.bit;
    }
    offered.property->SetApplicableMembers(
        (offered.property->GetApplicableMembers() & offered.all) | offered.bit);
    return true;
}

XPropAuto<CImageStyleProp> ImageStyleFromBackground(const CBackground &background)
{
    XPropAuto<CImageStyleProp> style(0);
    placementToImageStyle(background, style);
    return style;
}

} // namespace kvx
