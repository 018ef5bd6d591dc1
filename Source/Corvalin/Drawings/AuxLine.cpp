#include "Corvalin/Drawings/AuxLine.h"

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Drawings/AuxFmt.h"
#include "Corvalin/Drawings/DrawingFormats.h"
#include "Corvalin/Drawings/DrawingGeometry.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Factory/RecordedFields.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XAction.h"

#include <cstring>

namespace kvx {

namespace aux_line {

constexpr int auxLineKinds[] = {xpAuxLineStyle, 2, 3, 60};
/// The list of the project's drawing defaults that auxiliary lines take their looks from.
constexpr int auxLineDefaults = -1;
constexpr int auxLineFormatTags[] = {CAuxLine::tagArrow1, CAuxLine::tagArrow2, CAuxLine::tagLineFmt,
                                     CAuxLine::tagShadow};

bool auxDisplacementsEqual(const XVariant &held, const double *values, int count)
{
    const std::uint32_t heldCount = held.GetKind() == xvNumbers ? held.GetNumbersCount() : 0;
    if (heldCount != static_cast<std::uint32_t>(count))
        return false;
    const double *heldValues = heldCount ? held.GetNumbers() : nullptr;
    for (int index = 0; index < count; ++index) {
        if (!DrawingNearlyEqual(heldValues[index], values[index]))
            return false;
    }
    return true;
}

/// The members of a line style that the line format holds (pattern, direction, colour,
/// width); the arrows have formats of their own.
constexpr std::int32_t auxLineFormatMembers =
    CLineStyle::mPattern | CLineStyle::mDirection | CLineStyle::mColor | CLineStyle::mWidth;

/// `bits` of `property` filled from `format`; answers the members it filled.
std::int32_t auxLineFill(CDataUnknown *format, XProperty &property, std::int32_t bits)
{
    if (!format || bits == 0)
        return 0;
    property.SetMembers(bits);
    XVariant offered;
    offered.SetObject(&property);
    return format->GetValue(offered) ? (property.GetMembers() & bits) : 0;
}

} // namespace aux_line

using namespace aux_line;

namespace {
const TClassCreator<CAuxLine> g_auxLineCreator(ciAuxLine, "CAuxLine");
}

CAuxLine::CAuxLine(CDataUnknown *holder, int id)
    : CDataHolded(holder, id)
{}

CAuxLine::~CAuxLine() = default;

int CAuxLine::GetClassId()
{
    return ciAuxLine;
}

void CAuxLine::GetDisplayName(XVariant &out)
{
    out.SetText(QStringLiteral("--AuxLine--"));
}

int CAuxLine::formatIndex(int tag)
{
    for (int index = 0; index < static_cast<int>(std::size(auxLineFormatTags)); ++index) {
        if (auxLineFormatTags[index] == tag)
            return index;
    }
    return -1;
}

int CAuxLine::formatClass(int tag)
{
    switch (tag) {
    case tagArrow1:
    case tagArrow2:
        return fciArrowFmt;
    case tagLineFmt:
        return fciLineFmt;
    default:
        return fciShadow;
    }
}

CDataUnknown *CAuxLine::Format(int tag) const
{
    const int index = formatIndex(tag);
    return index < 0 ? nullptr : m_fmt[static_cast<std::size_t>(index)].Get();
}

int XGetAuxLinePropIds(const int **ids)
{
    if (ids)
        *ids = aux_line::auxLineKinds;
    return static_cast<int>(std::size(aux_line::auxLineKinds));
}

int CAuxLine::GetPropIds(const int **ids)
{
    return XGetAuxLinePropIds(ids);
}

// ---- records ------------------------------------------------------------------------------

int CAuxLine::applyFormat(int tag, std::int32_t id)
{
    CDataHolder *factory = GetFactory();
    CDataUnknown *project = factory ? factory->GetRoot() : nullptr;
    XPtr<XObj> found;
    if (project)
        project->FindChild(formatClass(tag), id, &found);
    XPtr<CDataUnknown> format(found ? found->AsDataUnknown() : nullptr);
    XPtr<CDataUnknown> &reference = m_fmt[static_cast<std::size_t>(formatIndex(tag))];
    if (format.Get() == reference.Get())
        return 0;
    if (CDataFactory *recorder = model_services::FactoryOf(this))
        recorder->RecordChangeShort(this, tag, reference.Get(), format.Get());
    reference = format;
    return changedMask;
}

int CAuxLine::applyFlag(std::uint8_t flag)
{
    if (flag == m_flag)
        return 0;
    if (CDataFactory *recorder = model_services::FactoryOf(this))
        recorder->RecordChange(this, tagFlag, &m_flag, &flag, 0, 0);
    m_flag = flag;
    return changedMask;
}

int CAuxLine::applyDisplacement(const double *values, int count)
{
    // The count comes from the file: a negative or absurd one, or one without values, is
    // refused before anything is allocated.
    if (count < 0 || count > maxDisplacements || (count > 0 && !values))
        return 0;
    if (auxDisplacementsEqual(m_displacement, values, count))
        return 0;
    const std::uint32_t oldCount =
        m_displacement.GetKind() == xvNumbers ? m_displacement.GetNumbersCount() : 0;
    if (CDataFactory *recorder = model_services::FactoryOf(this))
        recorder->RecordChange(this, tagDisplacement,
                               oldCount ? m_displacement.GetNumbers() : nullptr, values,
                               static_cast<int>(oldCount), count);
    XVariant updated;
    if (!updated.SetNumbers(static_cast<std::uint32_t>(count), values))
        return 0;
    m_displacement = updated;
    return changedMask;
}

// The records of an auxiliary line, in the order they are written: its two arrows', its line
// format's and its shadow's references (-1 for none, which reads back as none), its flag byte
// and its route's displacement values (at most maxDisplacements). A changed value raises the
// line's change on the hierarchy that holds its chart.
struct CAuxLineFields
{
    template <int Index> static void writeFormat(const CAuxLine &line, int tag, XAction &action)
    {
        const XPtr<CDataUnknown> &format = line.m_fmt[Index];
        const std::int32_t id = format ? format->GetId() : -1;
        action.OnField(tag, &id, 0);
    }
    static bool readFormat(CAuxLine &line, int tag, const void *data, int)
    {
        if (!data)
            return false;
        std::int32_t id;
        std::memcpy(&id, data, sizeof id);
        return line.applyFormat(tag, id) != 0;
    }
    template <int Index> static XObj *namedFormat(const CAuxLine &line)
    {
        CDataUnknown *format = line.m_fmt[Index].Get();
        return format ? static_cast<XDataUnknown *>(format) : nullptr;
    }
    static void writeFlag(const CAuxLine &line, int tag, XAction &action)
    {
        action.OnField(tag, &line.m_flag, 0);
    }
    static bool readFlag(CAuxLine &line, int, const void *data, int)
    {
        return data && line.applyFlag(*static_cast<const std::uint8_t *>(data)) != 0;
    }
    static void writeDisplacement(const CAuxLine &line, int tag, XAction &action)
    {
        const XVariant &held = line.m_displacement;
        const std::uint32_t count = held.GetKind() == xvNumbers ? held.GetNumbersCount() : 0;
        const double none = 0.0;
        action.OnField(tag, count ? held.GetNumbers() : &none, static_cast<int>(count));
    }
    static bool readDisplacement(CAuxLine &line, int, const void *data, int count)
    {
        return line.applyDisplacement(static_cast<const double *>(data), count) != 0;
    }
};

namespace aux_line {
using Fields = CAuxLineFields;
constexpr fieldtable::FieldRow<CAuxLine> auxLineRows[] = {
    {CAuxLine::tagArrow1, 0, nullptr, &Fields::writeFormat<0>, &Fields::readFormat,
     fieldtable::EFieldValue::ObjectId, CAuxLine::changedMask, "arrow-1", &Fields::namedFormat<0>},
    {CAuxLine::tagArrow2, 0, nullptr, &Fields::writeFormat<1>, &Fields::readFormat,
     fieldtable::EFieldValue::ObjectId, CAuxLine::changedMask, "arrow-2", &Fields::namedFormat<1>},
    {CAuxLine::tagLineFmt, 0, nullptr, &Fields::writeFormat<2>, &Fields::readFormat,
     fieldtable::EFieldValue::ObjectId, CAuxLine::changedMask, "line-format",
     &Fields::namedFormat<2>},
    {CAuxLine::tagShadow, 0, nullptr, &Fields::writeFormat<3>, &Fields::readFormat,
     fieldtable::EFieldValue::ObjectId, CAuxLine::changedMask, "shadow", &Fields::namedFormat<3>},
    {CAuxLine::tagFlag, 0, nullptr, &Fields::writeFlag, &Fields::readFlag,
     fieldtable::EFieldValue::Scalar, CAuxLine::changedMask, "flag"},
    {CAuxLine::tagDisplacement, 0, nullptr, &Fields::writeDisplacement, &Fields::readDisplacement,
     fieldtable::EFieldValue::Array, CAuxLine::changedMask, "displacement", nullptr, nullptr, 0,
     CAuxLine::maxDisplacements},
};
static_assert(std::size(auxLineFormatTags) == 4 && auxLineFormatTags[0] == CAuxLine::tagArrow1 &&
                  auxLineFormatTags[3] == CAuxLine::tagShadow,
              "the reference rows keep the order of the format slots");
} // namespace aux_line

int CAuxLine::ExchAttr(int tag, const void *data, int count)
{
    int mask = 0;
    if (!fieldtable::ExchangeFieldRecord<CAuxLine>(aux_line::auxLineRows, *this, tag, data, count,
                                                   mask)) {
        if (const int own = CDataHolded::ExchAttr(tag, data, count)) {
            if (CDataFactory *recorder = model_services::FactoryOf(this))
                recorder->RecordObjectChange(this, own);
        }
        return 0;
    }
    CDataFactory *recorder = model_services::FactoryOf(this);
    CDataUnknown *holder = GetHolder();
    CDataUnknown *hierarchy = holder ? holder->GetHolder() : nullptr;
    if (recorder && mask && hierarchy)
        recorder->RecordObjectChange(hierarchy, mask);
    return 0;
}

ERecordFault CAuxLine::CheckField(int tag, const void *data, int count)
{
    return fieldtable::CheckFieldRecord<CAuxLine>(aux_line::auxLineRows, tag, data, count);
}

void CAuxLine::WriteHeader(XAction &action)
{
    if (m_auxFmt)
        action.OnReference(static_cast<XDataUnknown *>(m_auxFmt.Get()));
    fieldtable::ListFieldReferences<CAuxLine>(aux_line::auxLineRows, *this, action);
    CDataHolded::WriteHeader(action);
}

void CAuxLine::WriteOwnFields(XAction &action)
{
    fieldtable::WriteFieldRecords<CAuxLine>(aux_line::auxLineRows, *this, action,
                                            fieldtable::WrittenVersion(action));
    CDataHolded::WriteOwnFields(action);
}

// ---- lifecycle ----------------------------------------------------------------------------

void CAuxLine::JoinEnds(CDataUnknown *format)
{
    if (m_auxFmt || !format)
        return;
    m_auxFmt = XPtr<CDataUnknown>(format);
    if (CAuxFmt *ends = format->AsAuxFmt())
        ends->AddLine(this);
}

bool CAuxLine::Attach()
{
    if (!model_services::IsReplayingHistory(this)) {
        takeDefaultFormats();
        m_displacement.Clear();
        m_flag = 0;
    }
    // The ends live in the hierarchy's format of the same id. A file or a caller may give a
    // line without one: the line then has free ends instead of a dangling format.
    CDataUnknown *holder = GetHolder();
    CDataUnknown *hierarchy = holder ? holder->GetHolder() : nullptr;
    XPtr<XObj> found;
    if (hierarchy && hierarchy->FindChild(ciAuxFmt, GetId(), &found) && found)
        JoinEnds(found->AsDataUnknown());
    return CDataHolded::Attach();
}

void CAuxLine::takeDefaultFormats()
{
    // A new line looks as the project's drawing defaults say auxiliary lines look (their list
    // -1): the line entry gives both arrows and the line, the line shadow entry the shadow.
    // Undo keeps what a line had.
    for (int index = 0; index < static_cast<int>(std::size(auxLineFormatTags)); ++index) {
        const int tag = auxLineFormatTags[index];
        CDataUnknown *format =
            tag == tagShadow
                ? drawing_formats::DefaultReference(this, auxLineDefaults, xpLineShadow, 0)
                : drawing_formats::DefaultReference(this, auxLineDefaults, xpLineStyle, index);
        if (format && format->GetClassId() == formatClass(tag))
            m_fmt[static_cast<std::size_t>(index)] = XPtr<CDataUnknown>(format);
    }
}

void CAuxLine::Detach()
{
    if (!model_services::IsReplayingHistory(this))
        DeleteBoundDrawings(this); // its label goes with it
    if (CAuxFmt *ends = m_auxFmt ? m_auxFmt->AsAuxFmt() : nullptr)
        ends->RemoveLine(this);
    m_auxFmt.Release();
    CDataHolded::Detach();
}

// ---- properties ---------------------------------------------------------------------------

bool CAuxLine::GetProp(XProperty *property, bool mode)
{
    if (!property)
        return false;
    std::int32_t requested = property->GetMembers();
    if (property->GetPropId() == xpLineStyle || property->GetPropId() == xpLineShadow)
        return getFormatted(*property, requested);
    auto *style = ExactCast<CAuxLineStyle>(property);
    if (property->GetPropId() != xpAuxLineStyle || !style) {
        property->SetMembers(0);
        property->SetApplicableMembers(0);
        return false;
    }
    if (requested == 0)
        requested = CAuxLineStyle::AllMembers;
    std::int32_t answered = 0;
    if ((requested & 0x1F00) && m_auxFmt) {
        property->SetMembers(requested & 0x1F00);
        if (m_auxFmt->GetProp(property, mode))
            answered |= property->GetMembers() & 0x1F00;
    }
    if (requested & CAuxLineStyle::mLineFlag) {
        style->m_lineFlag = m_flag;
        answered |= CAuxLineStyle::mLineFlag;
    }
    if (requested & CAuxLineStyle::mDisplacement) {
        style->m_displacement = m_displacement;
        answered |= CAuxLineStyle::mDisplacement;
    }
    property->SetMembers(answered);
    property->SetApplicableMembers(0x3F81);
    return true;
}

bool CAuxLine::getFormatted(XProperty &property, std::int32_t requested)
{
    const bool line = property.GetPropId() == xpLineStyle;
    const bool typed = line ? ExactCast<CLineStyle>(&property) != nullptr
                            : ExactCast<CShadowStyle>(&property) != nullptr;
    const std::int32_t all = line ? CLineStyle::AllMembers : CShadowStyle::AllMembers;
    const std::int32_t asked = (requested == 0 ? all : requested) & all;
    std::int32_t answered = 0;
    if (typed && line) {
        answered |= auxLineFill(Format(tagArrow1), property, asked & CLineStyle::mStartArrow);
        answered |= auxLineFill(Format(tagArrow2), property, asked & CLineStyle::mEndArrow);
        answered |= auxLineFill(Format(tagLineFmt), property, asked & auxLineFormatMembers);
    } else if (typed) {
        answered |= auxLineFill(Format(tagShadow), property, asked);
    }
    property.SetMembers(answered);
    property.SetApplicableMembers(
        typed
            ? (line ? CLineStyle::mStartArrow | CLineStyle::mEndArrow | auxLineFormatMembers : all)
            : 0);
    return typed;
}

void CAuxLine::setFormatted(XProperty &property)
{
    const std::int32_t given = property.GetMembers();
    if (property.GetPropId() == xpLineShadow) {
        if (ExactCast<CShadowStyle>(&property))
            ApplyFormatProp(&property, Format(tagShadow), tagShadow, fciShadow,
                            CShadowStyle::AllMembers);
        return;
    }
    auto *style = ExactCast<CLineStyle>(&property);
    if (!style)
        return;
    // A line has no direction of its own until a format gives it one; a line without a line
    // format takes none, so that a look without a direction still makes a whole format.
    std::int32_t taken = given;
    const std::int32_t direction = style->m_direction;
    if (!Format(tagLineFmt) && (taken & auxLineFormatMembers) &&
        !(taken & CLineStyle::mDirection)) {
        style->m_direction = 0;
        taken |= CLineStyle::mDirection;
    }
    const auto apply = [&](int tag, int classId, std::int32_t members) {
        if (!(taken & members))
            return;
        property.SetMembers(taken & members);
        ApplyFormatProp(&property, Format(tag), tag, classId, static_cast<std::uint32_t>(members));
    };
    apply(tagArrow1, fciArrowFmt, CLineStyle::mStartArrow);
    apply(tagArrow2, fciArrowFmt, CLineStyle::mEndArrow);
    apply(tagLineFmt, fciLineFmt, auxLineFormatMembers);
    property.SetMembers(given);
    style->m_direction = direction;
}

void CAuxLine::SetProp(XProperty *property)
{
    if (property &&
        (property->GetPropId() == xpLineStyle || property->GetPropId() == xpLineShadow)) {
        setFormatted(*property);
        return;
    }
    auto *style = ExactCast<CAuxLineStyle>(property);
    if (!style || property->GetPropId() != xpAuxLineStyle)
        return;
    const std::int32_t members = property->GetMembers();
    if ((members & 0x1F00) && m_auxFmt)
        m_auxFmt->SetProp(property);
    if (members & CAuxLineStyle::mLineFlag)
        SetFieldValue(tagFlag, &style->m_lineFlag, 0);
    if (members & CAuxLineStyle::mDisplacement) {
        const XVariant &values = style->m_displacement;
        const std::uint32_t count = values.GetKind() == xvNumbers ? values.GetNumbersCount() : 0;
        const double none = 0.0;
        SetFieldValue(tagDisplacement, count ? values.GetNumbers() : &none,
                      static_cast<int>(count));
    }
}

} // namespace kvx
