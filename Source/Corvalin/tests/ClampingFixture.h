#pragma once

// A real organisation whose rule sets the rule tests change: criteria with conditions, rules
// switched on, looks given to a rule's whole-box list.

#include "Corvalin/Annotations/Criteria.h"
#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "OrgGenerator.h"
#include "ProjectTeardownFixture.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Smorvale/Model/XChCriteria.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kvx::test {

/// A condition that holds for the boxes whose record stands at that depth.
inline QByteArray AbsoluteLevelIs(double level)
{
    XVariant constant;
    constant.SetAmount(level);
    expression::IExprNodePtr variable(
        new expression::CExprVarNode(u"ABSLEVEL", expression::rvNumber));
    expression::IExprNodePtr number(new expression::CExprConstNode(constant, false));
    expression::IExprNodePtr equal(
        new expression::CExprBinaryNode(variable.Get(), number.Get(), expression::boEqual));
    return XPtr<CExpression>(new CExpression(equal.Get(), nullptr))->ToBytes();
}

class ClampingFixture : public ProjectTeardownFixture
{
protected:
    void SetUp() override
    {
        ProjectTeardownFixture::SetUp();
        generator = std::make_unique<COrgGenerator>(Project(), 8);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
    }
    void TearDown() override
    {
        generator.reset();
        ProjectTeardownFixture::TearDown();
    }

    CCriteria *NewCriteria(int id)
    {
        XPtr<XChCriteria> made;
        EXPECT_EQ(Project().NewCriteria(&made, id), id);
        return dynamic_cast<CCriteria *>(made.Get());
    }
    void SetCondition(CCriteria *criteria, const QByteArray &stored)
    {
        CDoingScope step(&Project());
        criteria->SetFieldValue(CCriteria::tagExpression, stored.constData(),
                                static_cast<int>(stored.size()));
    }
    CClamping *RulesOf(CDataUnknown *holder, int id) const
    {
        XPtr<XObj> found;
        if (!holder || !holder->FindChild(ciClamping, id, &found) || !found)
            return nullptr;
        return dynamic_cast<CClamping *>(found.Get());
    }
    CClamping *ChartRules(int chart = 0) const
    {
        CDataUnknown *held = generator->Charts()[static_cast<std::size_t>(chart)];
        return RulesOf(held, held->GetId());
    }
    static std::vector<int> IdsOf(const CClamping &rules)
    {
        std::vector<int> ids;
        for (const XPtr<CClampingItem> &item : rules.Items())
            ids.push_back(item->GetId());
        return ids;
    }
    void SwitchOn(CClampingItem *item, bool on)
    {
        CDoingScope step(&Project());
        XVariant value;
        value.SetBool(on);
        item->SetValue(value);
    }
    /// The list of the rule's look keyed `key`; null when it has none.
    static XPtr<CDesignList> ListOf(CClampingItem *item, int key)
    {
        XPtr<XChBoxDesign> design;
        XPtr<CDesignList> list;
        auto *own =
            item->GetBoxDesign(&design) ? dynamic_cast<CBoxDesign *>(design.Get()) : nullptr;
        if (own)
            own->CDesignMap::FindList(key, &list);
        return list;
    }
    /// The list of the rule's look for the whole box; null when it has none.
    static XPtr<CDesignList> WholeBoxList(CClampingItem *item)
    {
        return ListOf(item, CDesignList::defaultListId);
    }
    /// Makes the rule's whole-box look of `values`' kind give `values` (its members).
    void GiveLook(CClampingItem *item, XProperty &values)
    {
        XPtr<CDesignList> list = WholeBoxList(item);
        XPtr<CDesignItem> entry;
        ASSERT_TRUE(list && list->FindItem(values.GetPropId(), &entry) && entry);
        CDoingScope step(&Project());
        const std::int32_t mask = values.GetMembers();
        entry->SetFieldValue(CDesignItem::membersTag, &mask, 0);
        entry->SetProp(&values);
    }
    /// Gives the rule's whole-box look the background colour `colour`.
    void GiveBackground(CClampingItem *item, std::uint32_t colour)
    {
        XPropAuto<CBoxStyleProp> look(CBoxStyle::mBackground);
        look.m_background.m_type = bkSimple;
        look.m_background.m_color = colour;
        GiveLook(item, look);
    }

    std::unique_ptr<COrgGenerator> generator;
};

} // namespace kvx::test
