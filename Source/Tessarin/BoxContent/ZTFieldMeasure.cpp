// CZTField: the field's value as text, its picture and picture frame, and measuring and
// placing the field in its cell.

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Named/DataTNamed.h"
#include "Corvalin/Position/FieldFmt.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "ImageHelper/ZtImage.h"
#include "Platform/Canvas/CanvasTypes.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/BoxContent/BoxContentRun.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Views/LayoutInfo.h"

#include <algorithm>

namespace kvx {

namespace {

/// Widths below this count as no border, growths below it as none.
constexpr double kFieldEpsilon = 1e-6;
/// Characters of a field's name that a reserved empty field shows.
constexpr qsizetype kReservedNameLength = 10;

/// The model field's definition (held by `keep`); null without one.
XChFieldDef *definitionOf(XChField *field, XPtr<XChFieldDef> &keep)
{
    if (!field || !field->GetFieldDef(&keep))
        return nullptr;
    return keep.Get();
}

QString withoutBreaks(QString text)
{
    text.remove(u'\r');
    text.remove(u'\n');
    return text;
}

/// The reach of `shadow` round the rectangle (0, 0, size): left-and-above (each 0 or
/// negative) and right-and-below (each 0 or positive); false when there is no shadow.
bool shadowReach(const CDSize &size, const CShadowStyle &shadow, CDSize &lead, CDSize &trail,
                 CDSize &outer)
{
    const CDRect plain(0.0, 0.0, size.cx, size.cy);
    CDRect reach = plain;
    if (!CChartUnits::GetShadowRect(reach, shadow))
        return false;
    lead = CDSize(std::min(reach.left, 0.0), std::min(reach.top, 0.0));
    trail = CDSize(std::max(reach.right - plain.right, 0.0),
                   std::max(reach.bottom - plain.bottom, 0.0));
    outer = CDSize(std::max(plain.right, reach.right) - std::min(plain.left, reach.left),
                   std::max(plain.bottom, reach.bottom) - std::min(plain.top, reach.top));
    return true;
}

/// What of the box's own sizing a field's measuring reads: fixed content, automatic width.
int sizedBy(CZTContentBox &box)
{
    return (box.IsContentFixedSize() ? 1 : 0) | (box.IsAutoWidth() ? 2 : 0);
}

} // namespace

bool CZTField::IsFormula() const
{
    XPtr<XChFieldDef> keep;
    XChFieldDef *definition = definitionOf(m_field, keep);
    return definition && definition->GetKind() == formulaKind;
}

QString CZTField::GetFieldName() const
{
    XPtr<XChFieldDef> keep;
    XChFieldDef *definition = definitionOf(m_field, keep);
    auto *named = definition ? dynamic_cast<CDataTNamed *>(definition->AsDataUnknown()) : nullptr;
    return named ? named->NameText() : QString();
}

QString CZTField::GetFieldValueText(bool keepBreaks) const
{
    if (!m_field)
        return {};
    XVariant shown;
    XPtr<XChFieldDef> keep;
    if (const CFieldFmt *format = CFieldFmt::Of(m_field)) {
        // The engine's field reads its value where it is kept (no value object made).
        CFieldDef *definition = format->OwnFieldDef();
        if (!definition || !format->ShownValue(shown))
            return {};
        definition->FormatValue(shown);
        if (shown.GetKind() != xvText)
            return {};
        return keepBreaks ? shown.GetText() : withoutBreaks(shown.GetText());
    }
    XPtr<XChFieldVal> value;
    if (!m_field->GetFieldVal(&value) || !value)
        return {};
    CDataUnknown *data = value->AsDataUnknown();
    auto *definition = ExactCast<CFieldDef>(
        definitionOf(m_field, keep) ? keep->AsDataUnknown() : nullptr);
    if (!data || !definition || !data->GetValue(shown))
        return {};
    definition->FormatValue(shown);
    if (shown.GetKind() != xvText)
        return {};
    return keepBreaks ? shown.GetText() : withoutBreaks(shown.GetText());
}

void CZTField::GetLabel(QString &out)
{
    out.clear();
    kvxl6::ILSField *item = GetLSField();
    if (!item || !item->GetPrefix(out))
        return;
    // The prefix ends in the blank that separates it from the value; measuring and drawing
    // add that blank themselves.
    if (out.endsWith(u' '))
        out.chop(1);
}

bool CZTField::IsPicture()
{
    if (m_field)
        return m_field->GetType() == ftPicture;
    kvxl6::ILSField *item = GetLSField();
    XChFieldDef *definition = nullptr;
    if (!item)
        return false;
    item->GetFieldDef(&definition);
    const bool picture = definition && definition->FieldType() == ftPicture;
    if (definition)
        definition->Release();
    return picture;
}

kvxpu::IPUPicture *CZTField::GetPicture()
{
    CZTContentBox *box = GetContentBox();
    XPtr<XChFieldVal> value;
    if (!m_field || !box || !box->GetXPosition() || !m_field->GetFieldVal(&value) || !value)
        return nullptr;
    CDataUnknown *data = value->AsDataUnknown();
    XVariant held;
    if (!data || !data->GetValue(held) || held.GetKind() != xvObject || !held.GetObject())
        return nullptr;
    // The project's picture store keeps the picture alive; the value only refers to it.
    return dynamic_cast<kvxpu::IPUPicture *>(held.GetObject());
}

CDSize CZTField::GetPictureFrame(CDSize *frame, CDSize *outer, bool keepShadow)
{
    CDSize picture(CZtImageStyle::baseWidth, CZtImageStyle::baseHeight);
    CZtImageStyle style(0);
    if (!GetImageStyle(style)) {
        if (frame)
            *frame = picture;
        if (outer)
            *outer = picture;
        return picture;
    }
    const double border = CZTBoxStyle(style, nullptr, GetChart()).GetBorderWidth();
    kvxpu::IPUPicture *source = GetPicture();
    if (zt::IZtImage *image = source ? source->GetImage() : nullptr) {
        CDSize withShadow, framed;
        CDPoint offset;
        CZTBoxStyle::GetPictureSizes(image, style, nullptr, withShadow, framed, offset);
        const double frameBorder = 2 * CZTBoxStyle::GetBorderWidth(style.m_frameStyle);
        picture = CDSize(framed.cx - frameBorder, framed.cy - frameBorder);
    } else if (style.m_sizeMode != ismAutoFrame) {
        picture = style.m_rect.Size();
    }
    if (!frame && !outer)
        return picture;
    const CDSize framed(picture.cx + 2 * border, picture.cy + 2 * border);
    if (frame)
        *frame = framed;
    if (outer) {
        *outer = framed;
        CShadowStyle shadow(0);
        GetImageShadow(shadow);
        CDSize lead, trail, reached;
        if (shadowReach(framed, shadow, lead, trail, reached)) {
            if (keepShadow) {
                CGeometry geometry = Geometry();
                geometry.shadowLead = lead;
                geometry.shadowTrail = trail;
            }
            *outer = reached;
        }
    }
    return picture;
}

bool CZTField::IsLinkField() const
{
    // Read once a definition in a layout run.
    return CBoxContentRun::LinkFieldOf(m_field);
}

const CZTField::SMeasured *CZTField::measuredAgain(std::uint32_t run, double width,
                                                   ILayoutInfo *request) const
{
    const SMeasured *kept = m_measured.get();
    CZTContentBox *box = GetContentBox();
    if (!kept || !box || run == 0 || kept->run != run || kept->width != width ||
        kept->reserve != (request && request->IsReserveSpace()) || kept->sizing != sizedBy(*box))
        return nullptr;
    return GetFieldValueText(kept->wraps) == kept->text ? kept : nullptr;
}

CDSize CZTField::GetItemSize(bool &wrapped, double width, ILayoutInfo *request)
{
    wrapped = false;
    CZTContentBox *box = GetContentBox();
    // In a layout kept through a step of values (looks that read no value, nothing under
    // edit, no names shown), a field that reads the text it read at its last measuring since
    // the same run, at the same width, measures as then.
    CZTBoxLayoutInfo *layout = GetBoxLayoutInfo();
    const std::uint32_t keptRun = layout ? layout->KeptMeasuringRun() : 0;
    const bool keeps = keptRun != 0 && box && !box->IsTemporary() && !box->GetEditMode() &&
                       request && !request->IsShowNames() && request->GetEditableField() != this;
    if (keeps) {
        if (const SMeasured *again = measuredAgain(keptRun, width, request)) {
            if (again->link)
                box->SetLinkFields(true);
            if (again->wraps)
                box->SetWrappedFields(true);
            CGeometry geometry = Geometry();
            geometry.textSize = again->textSize;
            geometry.size = again->size;
            geometry.shadowLead = again->shadowLead;
            geometry.shadowTrail = again->shadowTrail;
            wrapped = again->wrapped;
            return again->size;
        }
    }
    const bool link = IsLinkField();
    if (link && box)
        box->SetLinkFields(true);
    CGeometry geometry = Geometry();
    geometry.shadowLead = geometry.shadowTrail = CDSize();

    if (IsPicture()) {
        m_measured.reset();
        GetPictureFrame(&geometry.textSize, &geometry.size, true);
    } else {
        CTextStyle style(0);
        GetTextStyle(style);
        if (style.m_wordWrap != 0 && box)
            box->SetWrappedFields(true);
        const bool wraps = style.m_wordWrap != 0;
        QString value = box && !box->IsTemporary() ? GetFieldValueText(wraps) : GetFieldName();
        const QString read = value;
        QString label;
        GetLabel(label);
        const double available =
            std::max(0.0, width - (GetLeftBorderWidth() + GetRightBorderWidth()) * 0.5);
        const bool editMode = box && box->GetEditMode();
        if (value.isEmpty()) {
            if (request && request->IsReserveSpace())
                value = u'<' + GetFieldName().left(kReservedNameLength) + u'>';
            else if (editMode || (request && request->IsShowNames()))
                value = u'<' + GetFieldName() + u'>';
            else
                value = QStringLiteral("|");
        } else if (IsTruncate() && !editMode && request && !request->IsShowNames()) {
            int lines = 1;
            if (!wraps ||
                GetTextSize(available, value, label, style, lines).cx > available + kFieldEpsilon)
                value = QStringLiteral("...");
        }
        // In a box that does not widen to its content (of a fixed size, or of a width of its
        // own) a wrapped text given room keeps to it, in as many lines as that takes (the box
        // cuts what does not fit): its line count would widen it past the box's sides.
        CTextStyle measured = style;
        if (wraps && !editMode && available > kFieldEpsilon && box &&
            (box->IsContentFixedSize() || !box->IsAutoWidth()))
            measured.m_wordWrap = 1;
        int lines = 1;
        geometry.textSize = GetTextSize(available, value, label, measured, lines);
        geometry.size = geometry.textSize;
        CShadowStyle shadow(0);
        GetTextShadow(shadow);
        CDSize reached;
        if (shadowReach(geometry.textSize, shadow, geometry.shadowLead, geometry.shadowTrail,
                        reached))
            geometry.size = reached;
        if (HasRightBorder())
            geometry.size.cx += GetRightBorderWidth() / 2.0;
        if (HasLeftBorder())
            geometry.size.cx += GetLeftBorderWidth() / 2.0;
        if (width > geometry.size.cx) {
            geometry.textSize.cx += width - geometry.size.cx;
            geometry.size.cx = width;
        }
        wrapped = lines > 1;
        if (keeps) {
            if (!m_measured)
                m_measured = std::make_unique<SMeasured>();
            *m_measured = SMeasured{keptRun,
                                    width,
                                    read,
                                    sizedBy(*box),
                                    wraps,
                                    link,
                                    request->IsReserveSpace(),
                                    wrapped,
                                    geometry.textSize,
                                    geometry.size,
                                    geometry.shadowLead,
                                    geometry.shadowTrail};
        }
    }

    if (request && request->GetEditableField() == this) {
        const CDRect editable = request->GetEditableRect();
        geometry.size.cx = std::max(geometry.size.cx, editable.Width());
        geometry.size.cy = std::max(geometry.size.cy, editable.Height());
        wrapped = false;
    }
    return geometry.size;
}

bool CZTField::NoteValueCut(ILayoutInfo *request)
{
    m_valueCut = false;
    CZTContentBox *box = GetContentBox();
    if (!m_truncate || !request || request->IsShowNames() || !box || box->GetEditMode() ||
        box->IsTemporary() || IsPicture())
        return false;
    CTextStyle style(0);
    GetTextStyle(style);
    const QString value = GetFieldValueText(style.m_wordWrap != 0);
    if (value.isEmpty())
        return false;
    QString label;
    GetLabel(label);
    // The value as it is drawn: in the placed text area, wrapped at its width.
    const CDSize area = GetTextSize();
    int lines = 1;
    const CDSize needed = GetTextSize(area.cx, value, label, style, lines);
    m_valueCut = needed.cx > area.cx + kFieldEpsilon || needed.cy > area.cy + kFieldEpsilon;
    return m_valueCut;
}

void CZTField::alignPicture(const CZtImageStyle &style, const CDSize &before, bool across,
                            bool down)
{
    CGeometry geometry = Geometry();
    const double wider = geometry.textSize.cx - before.cx;
    if (across && wider > kFieldEpsilon) {
        const int horizontal = style.m_alignment & 0x6;
        if (horizontal == 0x2)
            geometry.textOrigin.x += wider;
        else if (horizontal == 0x6)
            geometry.textOrigin.x += wider / 2.0;
        geometry.textSize.cx = before.cx;
    }
    const double taller = geometry.textSize.cy - before.cy;
    if (down && taller > kFieldEpsilon) {
        const int vertical = style.m_alignment & 0x18;
        if (vertical == 0x8)
            geometry.textOrigin.y += taller;
        else if (vertical == 0x18)
            geometry.textOrigin.y += taller / 2.0;
        geometry.textSize.cy = before.cy;
    }
}

void CZTField::SetItemRect(const CDRect &rect)
{
    CGeometry geometry = Geometry();
    const CDSize before = geometry.textSize;
    geometry.size = CDSize(rect.Width(), rect.Height());
    geometry.textSize =
        CDSize(geometry.size.cx - (geometry.shadowTrail.cx - geometry.shadowLead.cx),
               geometry.size.cy - (geometry.shadowTrail.cy - geometry.shadowLead.cy));
    if (HasRightBorder())
        geometry.textSize.cx -= GetRightBorderWidth() / 2.0;
    geometry.origin = CDPoint(rect.left, rect.top);
    geometry.textOrigin =
        CDPoint(rect.left - geometry.shadowLead.cx, rect.top - geometry.shadowLead.cy);
    if (HasLeftBorder()) {
        geometry.textSize.cx -= GetLeftBorderWidth() / 2.0;
        geometry.textOrigin.x += GetLeftBorderWidth() / 2.0;
    }
    if (!IsPicture())
        return;
    CZtImageStyle style(0);
    if (m_field) {
        GetImageStyle(style);
        CorrectImageStyle(style);
    }
    alignPicture(style, before, true, true);
}

void CZTField::SetItemHeight(double height)
{
    const CDSize before = GetTextSize();
    CZTLabel::SetItemHeight(height);
    if (!IsPicture())
        return;
    CZtImageStyle style(0);
    if (m_field)
        GetImageStyle(style);
    alignPicture(style, before, false, true);
}

CDRect CZTField::GetRealPictureRect()
{
    CGeometry geometry = Geometry();
    const CDPoint cell = GetCellOrigin();
    CDRect rect(geometry.textOrigin.x + cell.x, geometry.textOrigin.y + cell.y,
                geometry.textOrigin.x + cell.x + geometry.textSize.cx,
                geometry.textOrigin.y + cell.y + geometry.textSize.cy);
    CZtImageStyle style(0);
    GetImageStyle(style);
    const double border = CZTBoxStyle(style, nullptr, GetChart()).GetBorderWidth();
    rect.DeflateRect(border, border);
    if (!style.m_keepAspect)
        return rect;
    CDSize aspect(CZtImageStyle::baseWidth, CZtImageStyle::baseHeight);
    kvxpu::IPUPicture *source = GetPicture();
    if (zt::IZtImage *image = source ? source->GetImage() : nullptr) {
        double w = 0.0, h = 0.0;
        if (image->getSizeInches(w, h))
            aspect = CDSize(w, h);
    } else {
        CZTBoxStyle::GetPictureStyleSize(style, aspect.cx, aspect.cy);
    }
    const zt::gfx::RectF fitted = CZTBoxStyle::GetAspectRatioRect(rect, aspect, &style);
    return {fitted.x, fitted.y, fitted.right(), fitted.bottom()};
}

} // namespace kvx
