#include "Corvalin/BoxDesigns/PositionDesign.h"

#include "Corvalin/Designs/DesignFill.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/FieldDefs/FieldPropIds.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/ModelServices.h"
#include "Corvalin/Position/PositionProps.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XIterator.h"

#include <vector>

namespace kvx {

namespace position_design_impl {

/// The position kind whose property kinds a design's list -1 holds.
constexpr int boxPositionKind = 10;
/// The field definition's option bit of a link field.
constexpr int linkOption = 0x8;
constexpr std::uint32_t borderGrey = 0x666666;
constexpr std::uint32_t shadowGrey = 0xC0C0C0;
constexpr std::uint32_t white = 0xFFFFFF;
/// The offset of a box's shadow, in inches (two points).
constexpr double shadowOffset = 0.027777777777777776;
constexpr int fromSubChart = -2;

CDesignList *listOf(CDataUnknown *holder, int classId, int mapId, int listId)
{
    XPtr<XObj> found;
    if (!holder || !holder->FindChild(classId, mapId, &found) || !found)
        return nullptr;
    CDesignMap *map = CDesignMap::Of(found.Get());
    XPtr<CDesignList> list;
    return map && map->FindList(listId, &list) ? list.Get() : nullptr;
}

const XProperty *heldOf(CDesignList *list, int kind)
{
    XPtr<CDesignItem> item;
    return list && list->FindItem(kind, &item) ? item->HeldProp() : nullptr;
}

void takeFrom(XProperty &property, const XProperty *source)
{
    if (source && source->GetPropId() == property.GetPropId())
        property.CompleteFrom(*source, source->GetMembers());
}

/// The look of level -1's boxes: a plain white box with a grey frame and a light shadow.
void startBox(XProperty &property)
{
    if (auto *box = dynamic_cast<CBoxStyle *>(&property)) {
        box->m_shape = 2;
        box->m_outerFigure = 0;
        box->m_background = CBackground();
        box->m_background.m_type = bkSimple;
        box->m_background.m_color = white;
        box->m_borderStyle = 2;
        box->m_borderColor = borderGrey;
        box->m_borderPattern = lsSolid;
        box->m_members |= CBoxStyle::AllMembers;
    } else if (auto *shadow = dynamic_cast<CShadowStyle *>(&property)) {
        shadow->m_style = 1;
        shadow->m_offsetX = shadowOffset;
        shadow->m_offsetY = shadowOffset;
        shadow->m_direction = 0;
        shadow->m_color = shadowGrey;
        shadow->m_highlight = white;
        shadow->m_members |= CShadowStyle::AllMembers;
    }
}

/// Level -1 takes the looks of the sub-chart design's list and keeps its own box and shadow.
class CFirstLevelAdjuster final : public design_fill::IItemAdjuster
{
public:
    explicit CFirstLevelAdjuster(CDesignList *source)
        : m_source(source)
    {}
    void Adjust(int, XProperty &property) override
    {
        const int kind = property.GetPropId();
        if (kind == xpBoxStyle || kind == xpBoxShadow)
            startBox(property);
        else
            takeFrom(property, heldOf(m_source, kind));
    }

private:
    CDesignList *m_source;
};

/// A field's list takes its category's looks, and its text is styled as a link or not.
class CFieldAdjuster final : public design_fill::IItemAdjuster
{
public:
    CFieldAdjuster(CDesignList *category, bool link)
        : m_category(category)
        , m_link(link)
    {}
    void Adjust(int, XProperty &property) override
    {
        takeFrom(property, heldOf(m_category, property.GetPropId()));
        if (auto *text = dynamic_cast<CTextStyle *>(&property);
            text && property.GetPropId() == xpTextStyle) {
            text->m_font.lfItalic = m_link ? 1 : 0;
            text->m_font.lfUnderline = m_link ? 1 : 0;
            text->m_color = m_link ? CPositionDesign::linkColor : CPositionDesign::plainColor;
            text->m_members |= CTextStyle::mItalic | CTextStyle::mUnderline | CTextStyle::mColor;
        }
    }

private:
    CDesignList *m_category;
    bool m_link;
};

std::vector<CDesignList *> listsOf(CDesignMap &map)
{
    std::vector<CDesignList *> lists;
    XPtr<XIterator> children;
    map.GetChildren(ciDesignList, &children);
    XPtr<XObj> each;
    while (children && children->Next(each) && each) {
        if (CDesignList *list = CDesignList::Of(each.Get()))
            lists.push_back(list);
    }
    return lists;
}

} // namespace position_design_impl

CPositionDesign::CPositionDesign(CDataUnknown *chart, int level)
    : CBoxDesign(chart, level)
{}

int CPositionDesign::SourceLevelOf(int level)
{
    if (level == -1)
        return position_design_impl::fromSubChart;
    if (level == 0)
        return 1;
    if (level == 1)
        return -1;
    return level - 1;
}

bool CPositionDesign::Attach()
{
    if (!CBoxDesign::Attach())
        return false;
    if (design_fill::MayFill(*this))
        fill();
    return true;
}

void CPositionDesign::fill()
{
    namespace pd = position_design_impl;
    CDataUnknown *chart = GetHolder();
    const int level = GetId();
    const int sourceLevel = SourceLevelOf(level);
    const int *kinds = nullptr;
    const int count = XGetPositionPropIds(&kinds, pd::boxPositionKind);
    if (level == -1) {
        pd::CFirstLevelAdjuster own(
            pd::listOf(chart, ciDesignMap, ciSubChart, CDesignList::defaultListId));
        design_fill::FillList(*this, CDesignList::defaultListId, kinds, count, &own);
        CDataHolder *factory = GetFactory();
        XPtr<XIterator> fields;
        if (CDataUnknown *project = factory ? factory->GetRoot() : nullptr)
            project->GetChildren(ciFieldDef, &fields);
        XPtr<XObj> each;
        while (fields && fields->Next(each) && each)
            AddFieldItems(each.Get());
        return;
    }
    // Any other level is a copy of the level it starts from, list by list.
    XPtr<XObj> found;
    auto *from = chart && chart->FindChild(ciBoxDesign, sourceLevel, &found) && found
                     ? CDesignMap::Of(found.Get())
                     : nullptr;
    XPtr<CDesignList> own;
    if (!from || !from->FindList(CDesignList::defaultListId, &own)) {
        design_fill::FillList(*this, CDesignList::defaultListId, kinds, count, nullptr);
        if (!from)
            return;
    } else {
        design_fill::CopyList(*this, CDesignList::defaultListId, *own, kinds, count);
    }
    for (CDesignList *list : pd::listsOf(*from)) {
        if (list->GetId() != CDesignList::defaultListId)
            design_fill::CopyList(*this, list->GetId(), *list, nullptr, 0);
    }
}

bool CPositionDesign::AddFieldItems(XObj *fieldDefObject)
{
    namespace pd = position_design_impl;
    XChFieldDef *fieldDef = fieldDefObject ? fieldDefObject->AsFieldDef() : nullptr;
    CDataUnknown *field = fieldDefObject ? fieldDefObject->AsDataUnknown() : nullptr;
    if (!fieldDef || !field)
        return false;
    const int type = fieldDef->TypeWord();
    CDataHolder *factory = GetFactory();
    CDesignList *category =
        pd::listOf(factory ? factory->GetRoot() : nullptr, ciDesignMap, ciProject, (type >> 8) & 0xFF);
    const int *kinds = nullptr;
    const int count = XGetFieldPropIds(&kinds, type);
    pd::CFieldAdjuster adjuster(category, (fieldDef->GetOptionWord() & pd::linkOption) != 0);
    return design_fill::FillList(*this, field->GetId(), kinds, count, &adjuster);
}

void CPositionDesign::OnObjectCreated(XDataUnknown *subject)
{
    CBoxDesign::OnObjectCreated(subject);
    CDataUnknown *object = subject ? subject->AsDataUnknown() : nullptr;
    if (object && object->GetClassId() == ciFieldDef && !model_services::IsReplayingHistory(this))
        AddFieldItems(object);
}

void CPositionDesign::OnFieldFlagChanging(XObj *fieldDefObject)
{
    CBoxDesign::OnFieldFlagChanging(fieldDefObject);
    XChFieldDef *fieldDef = fieldDefObject ? fieldDefObject->AsFieldDef() : nullptr;
    CDataUnknown *field = fieldDefObject ? fieldDefObject->AsDataUnknown() : nullptr;
    XPtr<CDesignList> list;
    XPtr<CDesignItem> item;
    if (!fieldDef || !field || model_services::IsReplayingHistory(this) ||
        !CDesignMap::FindList(field->GetId(), &list) || !list->FindItem(xpTextStyle, &item))
        return;
    // The flag has not turned yet: the field becomes a link when it is none now.
    const bool becomesLink = (fieldDef->GetOptionWord() & position_design_impl::linkOption) == 0;
    XPtr<XProperty> look;
    if (!XCreateProp(&look, xpTextStyle))
        return;
    auto *text = dynamic_cast<CTextStyle *>(look.Get());
    if (!text)
        return;
    text->m_font.lfItalic = becomesLink ? 1 : 0;
    text->m_font.lfUnderline = becomesLink ? 1 : 0;
    text->m_color = becomesLink ? linkColor : plainColor;
    look->SetMembers(CTextStyle::mItalic | CTextStyle::mUnderline | CTextStyle::mColor);
    item->SetProp(look.Get());
}

void CPositionDesign::OnFieldTypeChanged(XObj *fieldDef, int oldType)
{
    CBoxDesign::OnFieldTypeChanged(fieldDef, oldType);
    if (!model_services::IsReplayingHistory(this))
        AddFieldItems(fieldDef);
}

} // namespace kvx
