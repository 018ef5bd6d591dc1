// The layout kinds of a design: the position layout (its option switches, box size and
// maximum width) and the version-6 position style (references to the two box layouts that
// arrange a box's content, shared layout roots of the project).

#include "Corvalin/BoxLayouts/BoxLayoutVersions.h"
#include "Corvalin/Designs/DesignKindRecords.h"
#include "Corvalin/Designs/DesignKindTable_p.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/DesignItemStyles.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Smorvale/Model/FileVersions.h"
#include "Smorvale/Model/XBoxLayouts.h"

namespace kvx::design_kind_table {

namespace design_layout_kinds {

using namespace design_records;

constexpr int optionsTag = 260;
constexpr int boxSizeTag = 281;
constexpr int maxWidthTag = 680;
constexpr int firstLayoutTag = 474;
constexpr int secondLayoutTag = 490;
/// The version-5 layout of an older file's position layout.
constexpr int oldLayoutTag = 298;
/// The member bit an older reader knows the box layout by.
constexpr std::int32_t oldLayoutMember = 0x800;
/// The option bits a design carries: hidden, picture hidden, auto width, auto height, fixed
/// size and option 25.
constexpr std::uint32_t designOptions = 0x3001E00;
constexpr std::int32_t lastVersionWithoutMaxWidth = fileVersion71Beta;

struct OptionMember
{
    std::int32_t member;
    std::uint32_t option;
};
constexpr OptionMember optionMembers[] = {
    {CPosLayout::mHidden, 0x200},        {CPosLayout::mPictureHidden, 0x400},
    {CPosLayout::mAutoWidth, 0x800},     {CPosLayout::mAutoHeight, 0x1000},
    {CPosLayout::mFixedSize, 0x1000000}, {CPosLayout::mOption25, 0x2000000}};
constexpr std::int32_t optionMemberBits = CPosLayout::mHidden | CPosLayout::mPictureHidden |
                                          CPosLayout::mAutoWidth | CPosLayout::mAutoHeight |
                                          CPosLayout::mFixedSize | CPosLayout::mOption25;

void setPosLayout(CDesignItem &item, XProperty &given)
{
    auto *layout = ExactCast<CPosLayout>(&given);
    auto *own = heldStyle<CPosLayout>(item);
    if (!layout || !own)
        return;
    if (layout->m_members & optionMemberBits) {
        std::uint32_t options = own->m_options;
        for (const OptionMember &option : optionMembers) {
            if (layout->m_members & option.member)
                options = (options & ~option.option) | (layout->m_options & option.option);
        }
        feedValue<std::int32_t>(item, optionsTag, static_cast<std::int32_t>(options));
    }
    if (layout->m_members & CPosLayout::mBoxSize) {
        const double size[2] = {layout->m_boxSize.cx, layout->m_boxSize.cy};
        item.SetFieldValue(boxSizeTag, size, 2);
        feedValue<double>(item, maxWidthTag, layout->m_maxWidth);
    }
}

/// The item that keeps the version-6 layouts of a position layout: the kind-51 item of the
/// same list, or for an easy design of id 18 << 16 | n the project's easy design 51 << 16 | n.
/// `boxDesignsOnly`: lists count only inside a box design.
CDesignItem *layoutPartner(CDesignItem &item, bool boxDesignsOnly)
{
    CDataUnknown *holder = item.GetHolder();
    if (CDesignList *list = holder ? holder->AsDesignList() : nullptr) {
        CDataUnknown *design = list->GetHolder();
        if (boxDesignsOnly && (!design || design->GetClassId() != ciBoxDesign))
            return nullptr;
        XPtr<CDesignItem> partner;
        return list->FindItem(xpL6PosStyle, &partner) ? partner.Get() : nullptr;
    }
    const int id = item.GetId();
    CProjectServices *project = ProjectOf(&item);
    if (!project || holder != &project->Root() || (id >> 16) != xpPosLayout)
        return nullptr;
    XPtr<XObj> found;
    if (!project->Root().FindChild(ciEasyDesign, (xpL6PosStyle << 16) | (id & 0xFFFF), &found) ||
        !found)
        return nullptr;
    return CDesignItem::Of(found.Get());
}

/// The partner's version-6 position style; null when the partner holds another kind.
const CL6PosStyle *partnerStyle(CDesignItem *partner)
{
    return partner ? readStyle<CL6PosStyle>(*partner) : nullptr;
}

void writePosLayoutReferences(CDesignItem &item, XAction &writer)
{
    // An older file carries, ahead of the item, the version-5 layout made from its partner's.
    const CL6PosStyle *style = partnerStyle(layoutPartner(item, true));
    CDataHolder *project = item.GetFactory();
    if (!box_layout_versions::WritesVersion5Layouts(writer) || !style || !style->m_boxLayout ||
        !project)
        return;
    XPtr<CDataUnknown> old =
        box_layout_versions::Version5LayoutFor(*project, writer, style->m_boxLayout.Get());
    if (old)
        writer.OnReference(static_cast<XDataUnknown *>(old.Get()));
}

void writeOldLayoutRecords(CDesignItem &item, XAction &writer)
{
    const CL6PosStyle *style = partnerStyle(layoutPartner(item, false));
    if (!style)
        return;
    if (style->m_members & CL6PosStyle::mBoxLayout)
        writeValue<std::int32_t>(writer, CDesignItem::membersTag,
                                 item.HeldMembers() | oldLayoutMember);
    if (style->m_boxLayout)
        writeValue<std::int32_t>(
            writer, oldLayoutTag,
            box_layout_versions::Version5IdOf(writer, style->m_boxLayout.Get(), 0));
}

/// The partner an older file's layout goes to, made when it is missing.
CDesignItem *ensureLayoutPartner(CDesignItem &item)
{
    CDataUnknown *holder = item.GetHolder();
    if (CDesignList *list = holder ? holder->AsDesignList() : nullptr) {
        CDataUnknown *design = list->GetHolder();
        if (design && design->GetClassId() == ciBoxDesign && design->GetHolder() &&
            design->GetHolder()->GetClassId() == ciProject)
            list->SetItem(nullptr, xpL6PosStyle, 0);
    } else if (CProjectServices *project = ProjectOf(&item);
               project && holder == &project->Root() && (item.GetId() >> 16) == xpPosLayout) {
        // Made as a file read makes it, its kind set by its record: a project design of kind
        // 51 is no kind a user's edit may give, and asking for one would fail the whole read.
        const int partnerId = (xpL6PosStyle << 16) | (item.GetId() & 0xFFFF);
        XPtr<XObj> taken;
        if (!project->Root().FindChild(ciEasyDesign, partnerId, &taken)) {
            CDataUnknown *holderOfPartner = &project->Root();
            XPtr<CDataUnknown> made =
                project->Factory().CreateObject(holderOfPartner, ciEasyDesign, partnerId, nullptr);
            const std::int32_t kind = xpL6PosStyle;
            if (made)
                made->SetFieldValue(CDesignItem::kindTag, &kind, 0);
        }
    }
    return layoutPartner(item, true);
}

void readOldLayout(CDesignItem &item, std::int32_t id)
{
    CDataHolder *project = item.GetFactory();
    XPtr<XObj> old;
    if (id == 0 || !project || !project->IsReadingRecords() ||
        !project->FindChild(ciBoxLayout5, id, &old) || !old)
        return; // a layout the file does not hold makes no partner either
    CDesignItem *partner = ensureLayoutPartner(item);
    if (!partner || !partnerStyle(partner))
        return;
    XPtr<kvxl6::ILSBoxLayout> layout = box_layout_versions::Version6LayoutFrom(*project, id);
    if (!layout)
        return;
    // The partner defines its first layout from now on, and holds the converted one.
    XPtr<CDesignItemStyleProp> head(new CDesignItemStyleProp());
    head->m_propKind = xpL6PosStyle;
    head->m_memberMask = partner->HeldMembers() | CL6PosStyle::mBoxLayout;
    head->SetMembers(CDesignItemStyle::AllMembers);
    partner->SetProp(head.Get());
    XPtr<CL6PosStyleProp> style(new CL6PosStyleProp());
    style->m_boxLayout = layout;
    style->SetMembers(CL6PosStyle::mBoxLayout);
    partner->SetProp(style.Get());
}

void writePosLayout(CDesignItem &item, XAction &writer, std::int32_t version)
{
    auto *own = readStyle<CPosLayout>(item);
    if (!own)
        return;
    if (own->m_members & optionMemberBits)
        writeValue<std::int32_t>(writer, optionsTag,
                                 static_cast<std::int32_t>(own->m_options & designOptions));
    if (own->m_members & CPosLayout::mBoxSize) {
        const double size[2] = {own->m_boxSize.cx, own->m_boxSize.cy};
        writer.OnField(boxSizeTag, size, 2);
        if (version > lastVersionWithoutMaxWidth)
            writeValue<double>(writer, maxWidthTag, own->m_maxWidth);
    }
    if (version < box_layout_versions::firstVersion6Layouts)
        writeOldLayoutRecords(item, writer);
}

int readPosLayout(CDesignItem &item, int tag, const void *data, int count)
{
    auto *own = heldStyle<CPosLayout>(item);
    if (!own || !data)
        return 0;
    switch (tag) {
    case optionsTag: {
        const auto given = static_cast<std::uint32_t>(scalarOf<std::int32_t>(data));
        const std::uint32_t options = given & designOptions;
        if (options == own->m_options)
            return 0;
        // The design's switches make the whole option word: every other option is cleared.
        recordChange(item, tag, &own->m_options, &given);
        own->m_options = options;
        return changedMask;
    }
    case boxSizeTag: {
        if (count != 2)
            return 0;
        double size[2];
        std::memcpy(size, data, sizeof size);
        const double present[2] = {own->m_boxSize.cx, own->m_boxSize.cy};
        if (size[0] == present[0] && size[1] == present[1])
            return 0;
        recordChange(item, tag, present, size, 2, 2);
        own->m_boxSize.cx = size[0];
        own->m_boxSize.cy = size[1];
        return changedMask;
    }
    case maxWidthTag: {
        const double given = scalarOf<double>(data);
        if (given == own->m_maxWidth)
            return 0;
        recordChange(item, tag, &own->m_maxWidth, &given);
        own->m_maxWidth = given;
        return changedMask;
    }
    case oldLayoutTag:
        readOldLayout(item, scalarOf<std::int32_t>(data));
        return changedMask;
    default:
        return 0;
    }
}

/// The id of a layout root of the item's project; -1 for none or one of another project. A
/// root that is not in the document yet (an edited copy handed back) is shared through the
/// project's cache, as a box takes it.
std::int32_t layoutIdOf(CDesignItem &item, kvxl6::ILSBoxLayout *layout)
{
    CDataUnknown *root = layout ? layout->AsDataUnknown() : nullptr;
    if (!root || root->GetClassId() != ciBoxLayout6 || root->GetFactory() != item.GetFactory())
        return -1;
    if ((root->GetState() & (dsAttached | dsDeleted)) == dsAttached)
        return root->GetId();
    return item.CachedIdOf(layout, ciBoxLayout6);
}

void setL6Pos(CDesignItem &item, XProperty &given)
{
    auto *style = ExactCast<CL6PosStyle>(&given);
    if (!style)
        return;
    if (style->m_members & CL6PosStyle::mBoxLayout)
        feedValue<std::int32_t>(item, firstLayoutTag, layoutIdOf(item, style->m_boxLayout.Get()));
    if (style->m_members & CL6PosStyle::mSecondBoxLayout)
        feedValue<std::int32_t>(item, secondLayoutTag,
                                layoutIdOf(item, style->m_secondBoxLayout.Get()));
}

void writeL6Pos(CDesignItem &item, XAction &writer, std::int32_t)
{
    auto *own = readStyle<CL6PosStyle>(item);
    if (!own)
        return;
    if (own->m_members & CL6PosStyle::mBoxLayout)
        writeValue<std::int32_t>(writer, firstLayoutTag, idOf(own->m_boxLayout.Get()));
    if (own->m_members & CL6PosStyle::mSecondBoxLayout)
        writeValue<std::int32_t>(writer, secondLayoutTag, idOf(own->m_secondBoxLayout.Get()));
}

int readL6Pos(CDesignItem &item, int tag, const void *data, int)
{
    auto *own = heldStyle<CL6PosStyle>(item);
    if (!own || !data || (tag != firstLayoutTag && tag != secondLayoutTag))
        return 0;
    XPtr<XObj> found;
    item.FindCachedObject(ciBoxLayout6, scalarOf<std::int32_t>(data), &found);
    auto *layout = dynamic_cast<kvxl6::ILSBoxLayout *>(found.Get());
    XPtr<kvxl6::ILSBoxLayout> &held =
        tag == firstLayoutTag ? own->m_boxLayout : own->m_secondBoxLayout;
    // A first layout that names no root leaves the one held; a second one clears it.
    if ((tag == firstLayoutTag && !layout) || layout == held.Get())
        return 0;
    if (CDataFactory *factory = factoryOf(item))
        factory->RecordChangeShort(&item, tag, held ? held->AsDataUnknown() : nullptr,
                                   layout ? layout->AsDataUnknown() : nullptr);
    held.Assign(layout);
    return changedMask;
}

void writeL6PosReferences(CDesignItem &item, XAction &writer)
{
    auto *own = readStyle<CL6PosStyle>(item);
    if (!own)
        return;
    if (own->m_boxLayout)
        writer.OnReference(own->m_boxLayout.Get());
    if (own->m_secondBoxLayout)
        writer.OnReference(own->m_secondBoxLayout.Get());
}

} // namespace design_layout_kinds

void AddLayoutKinds(KindTable &table)
{
    using namespace design_layout_kinds;
    table[xpPosLayout] = {&InitPlainly, &setPosLayout, &writePosLayout, &readPosLayout,
                          &writePosLayoutReferences};
    table[xpL6PosStyle] = {&InitPlainly, &setL6Pos, &writeL6Pos, &readL6Pos, &writeL6PosReferences};
}

} // namespace kvx::design_kind_table
