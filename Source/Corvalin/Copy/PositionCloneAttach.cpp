#include "Corvalin/Position/PositionCloneAttach.h"

#include "Corvalin/Connectors/Connector.h"
#include "Corvalin/Copy/PropCopier.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionFields.h"
#include "Smorvale/Model/XIterator.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvx {

namespace position_clone_attach {

/// The stored id of a shared format or layout reference; -1 for none.
std::int32_t referenceIdOf(CDataUnknown *format)
{
    return format ? format->GetId() : -1;
}

void writeInt(CPosition &box, int tag, std::int32_t value)
{
    box.ExchAttr(tag, &value, 0);
}

void writePair(CPosition &box, int tag, const std::array<double, 2> &pair)
{
    box.ExchAttr(tag, pair.data(), 2);
}

/// A stored reference field of a box and the format slot it names.
struct CloneReferenceField
{
    int tag;
    CPosition::EFormatSlot slot;
};
/// The line to the parent and its ends.
constexpr CloneReferenceField lineReferences[] = {
    {CPositionFields::tagStartArrow, CPosition::fsStartArrow},
    {CPositionFields::tagEndArrow, CPosition::fsEndArrow},
    {CPositionFields::tagLine, CPosition::fsLine},
    {CPositionFields::tagLineShadow, CPosition::fsLineShadow},
};
/// The box's own look and its content layout.
constexpr CloneReferenceField lookReferences[] = {
    {CPositionFields::tagShadow, CPosition::fsShadow},
    {CPositionFields::tagBack, CPosition::fsBack},
    {CPositionFields::tagBox, CPosition::fsBox},
    {CPositionFields::tagSpacing, CPosition::fsSpacing},
    {CPositionFields::tagLayout, CPosition::fsLayout},
};

template <std::size_t N>
void takeReferences(CPosition &clone, CPosition &partner, const CloneReferenceField (&fields)[N])
{
    for (const CloneReferenceField &field : fields)
        writeInt(clone, field.tag, referenceIdOf(partner.Format(field.slot)));
}

/// The objects of one class a box holds, counted while the caller walks them.
std::vector<XPtr<CDataUnknown>> partsOf(CPosition &box, int classId)
{
    std::vector<XPtr<CDataUnknown>> parts;
    XPtr<XIterator> each;
    box.GetChildren(classId, &each);
    XPtr<XObj> next;
    while (each && each->Next(next)) {
        if (CDataUnknown *part = next ? next->AsDataUnknown() : nullptr)
            parts.emplace_back(part);
    }
    return parts;
}

} // namespace position_clone_attach

CPositionCloneAttach::ETaken CPositionCloneAttach::TakePartnersLook(CPosition &clone)
{
    CPosition *partner = clone.Partner();
    if (!clone.IsClone() || !partner || !clone.IsRecordBox())
        return ETaken::NotAClone;
    CDataFactory *factory = model_services::FactoryOf(&clone);
    if (!factory || factory->IsReadingRecords() || clone.IsReplaying())
        return ETaken::KeptAsStored;
    XPtr<CDataUnknown> pinnedPartner(partner);
    takeFields(clone, *partner);
    takeFieldFormats(clone, *partner);
    takeConnectorFields(clone, *partner);
    return ETaken::TakenFromPartner;
}

void CPositionCloneAttach::takeFields(CPosition &clone, CPosition &partner)
{
    namespace pca = position_clone_attach;
    using F = CPositionFields;
    // In this order: a new branch style resets the branch offset, so the offset follows it.
    pca::writeInt(clone, F::tagAssistantStyle, partner.AssistantStyle());
    pca::writeInt(clone, F::tagBranchStyle, partner.BranchStyle());
    pca::writePair(clone, F::tagBranchOffset, partner.BranchOffset());
    pca::takeReferences(clone, partner, pca::lineReferences);
    // Free-form placement belongs to the branch the partner heads, not to the clone's.
    pca::writeInt(clone, F::tagFlags,
                  static_cast<std::int32_t>(partner.Flags() & ~CPosition::pfFreeForm));
    pca::writePair(clone, F::tagMinSize, partner.MinSize());
    const double maxWidth = partner.MaxWidth();
    clone.ExchAttr(F::tagMaxWidth, &maxWidth, 0);
    pca::takeReferences(clone, partner, pca::lookReferences);
    if (CDataUnknown *inner = partner.Format(CPosition::fsInnerLayout))
        pca::writeInt(clone, F::tagInnerLayout, pca::referenceIdOf(inner));
}

void CPositionCloneAttach::takeFieldFormats(CPosition &clone, CPosition &partner)
{
    // The partner holds formats only for the fields whose look differs from the design; the
    // clone's own answer (a stand-in while it holds none) takes that look property by
    // property and becomes the clone's format when it differs too.
    CPropCopier copier;
    for (const XPtr<CDataUnknown> &format : position_clone_attach::partsOf(partner, ciFieldFmt)) {
        XPtr<XObj> own;
        if (clone.FindField(format->GetId(), &own) && own)
            copier.propcpy(own.Get(), static_cast<XDataUnknown *>(format.Get()), nullptr);
    }
}

void CPositionCloneAttach::takeConnectorFields(CPosition &clone, CPosition &partner)
{
    CDataFactory *factory = model_services::FactoryOf(&clone);
    for (const XPtr<CDataUnknown> &each : position_clone_attach::partsOf(partner, ciConnector)) {
        auto *from = ExactCast<COnnector>(each.Get());
        if (!from)
            continue;
        XPtr<XObj> found;
        XPtr<CDataUnknown> own;
        if (clone.FindChild(ciConnector, from->GetId(), &found) && found)
            own = XPtr<CDataUnknown>(found->AsDataUnknown());
        else if (factory)
            own = factory->CreateObject(&clone, ciConnector, from->GetId(), nullptr);
        if (!own)
            continue;
        const std::uint32_t flags = from->Flags();
        const std::int32_t lineValue = from->LineValue();
        own->ExchAttr(COnnector::tagFlags, &flags, 0);
        own->ExchAttr(COnnector::tagLineValue, &lineValue, 0);
    }
}

} // namespace kvx
