#include "Corvalin/Drawings/AuxLine.h"

#include "Corvalin/Annotations/AnnotationSupport.h"
#include "Corvalin/Drawings/AuxFmt.h"
#include "Corvalin/Drawings/DrawingGeometry.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Smorvale/Model/XAction.h"

#include <cstring>

namespace kvx {

namespace aux_line {

constexpr int auxLineKinds[] = {xpAuxLineStyle, 2, 3, 60};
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

int CAuxLine::ExchAttr(int tag, const void *data, int count)
{
    int mask = 0;
    switch (tag) {
    case tagArrow1:
    case tagArrow2:
    case tagLineFmt:
    case tagShadow:
        if (data) {
            std::int32_t id;
            std::memcpy(&id, data, sizeof id);
            mask = applyFormat(tag, id);
        }
        break;
    case tagFlag:
        if (data)
            mask = applyFlag(*static_cast<const std::uint8_t *>(data));
        break;
    case tagDisplacement:
        mask = applyDisplacement(static_cast<const double *>(data), count);
        break;
    default:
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

void CAuxLine::WriteHeader(XAction &action)
{
    if (m_auxFmt)
        action.OnReference(static_cast<XDataUnknown *>(m_auxFmt.Get()));
    for (const XPtr<CDataUnknown> &format : m_fmt) {
        if (format)
            action.OnReference(static_cast<XDataUnknown *>(format.Get()));
    }
    CDataHolded::WriteHeader(action);
}

void CAuxLine::WriteOwnFields(XAction &action)
{
    for (std::size_t index = 0; index < m_fmt.size(); ++index) {
        // A reference that is not set is written as no object, which reads back as none.
        const std::int32_t id = m_fmt[index] ? m_fmt[index]->GetId() : -1;
        action.OnField(auxLineFormatTags[index], &id, 0);
    }
    action.OnField(tagFlag, &m_flag, 0);
    const std::uint32_t count =
        m_displacement.GetKind() == xvNumbers ? m_displacement.GetNumbersCount() : 0;
    const double none = 0.0;
    action.OnField(tagDisplacement, count ? m_displacement.GetNumbers() : &none,
                   static_cast<int>(count));
    CDataHolded::WriteOwnFields(action);
}

// ---- lifecycle ----------------------------------------------------------------------------

void CAuxLine::JoinEnds(CDataUnknown *format)
{
    if (m_auxFmt || !format)
        return;
    m_auxFmt = XPtr<CDataUnknown>(format);
    if (auto *ends = ExactCast<CAuxFmt>(format))
        ends->AddLine(this);
}

bool CAuxLine::Attach()
{
    if (!model_services::IsReplayingHistory(this)) {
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

void CAuxLine::Detach()
{
    if (!model_services::IsReplayingHistory(this))
        DeleteBoundDrawings(this); // its label goes with it
    if (auto *ends = ExactCast<CAuxFmt>(m_auxFmt.Get()))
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

void CAuxLine::SetProp(XProperty *property)
{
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
