#include "ChartRuleSupport.h"

#include "Corvalin/Annotations/Criteria.h"
#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Smorvale/Model/XChCriteria.h"

#include <gtest/gtest.h>

namespace kvx::test {

void MakeChartRule(CGeneratedChart &org, int id, const QByteArray &condition,
                   XPtr<CClampingItem> &item, XPtr<CDesignList> &list)
{
    XPtr<XChCriteria> made;
    ASSERT_EQ(org.project->NewCriteria(&made, id), id);
    auto *criteria = dynamic_cast<CCriteria *>(made.Get());
    ASSERT_NE(criteria, nullptr);
    if (!condition.isEmpty()) {
        CDoingScope step(org.project.Get());
        criteria->SetFieldValue(CCriteria::tagExpression, condition.constData(),
                                static_cast<int>(condition.size()));
    }
    CDataUnknown *chartObject = org.generator->Charts().front();
    XPtr<XObj> found;
    ASSERT_TRUE(chartObject->FindChild(ciClamping, chartObject->GetId(), &found) && found);
    auto *rules = dynamic_cast<CClamping *>(found.Get());
    ASSERT_TRUE(rules && rules->GetItem(id, &item) && item);
    XPtr<XChBoxDesign> design;
    auto *own = item->GetBoxDesign(&design) ? dynamic_cast<CBoxDesign *>(design.Get()) : nullptr;
    ASSERT_TRUE(own && own->CDesignMap::FindList(CDesignList::defaultListId, &list) && list);
}

} // namespace kvx::test
