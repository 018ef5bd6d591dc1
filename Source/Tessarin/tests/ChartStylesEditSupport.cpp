#include "ChartStylesEditSupport.h"

#include "ChartGeometrySupport.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/Chart/Tessarin.h"

namespace kvx::test::styleedits {

std::vector<CPosition *> managers(CGeneratedChart &org)
{
    std::vector<CPosition *> found;
    const std::vector<CPosition *> &all = org.generator->Boxes();
    for (std::size_t i = 1; i < all.size(); ++i)
        if (all[i]->IsRecordBox() && !all[i]->Children().empty())
            found.push_back(all[i]);
    return found;
}

CPosition *aLeaf(CGeneratedChart &org)
{
    const std::vector<CPosition *> &all = org.generator->Boxes();
    for (std::size_t i = all.size(); i-- > 1;)
        if (all[i]->Children().empty())
            return all[i];
    return nullptr;
}

void command(CGeneratedChart &org, CPosition *box, XProperty &property)
{
    ASSERT_EQ(org.project->ExecuteCommand(XCommand(static_cast<XChPosition *>(box), &property)), 0);
}

void setLayout(CGeneratedChart &org, CPosition *box, std::int32_t members, std::int32_t options)
{
    XPropAuto<CPosLayoutProp> layout(members);
    layout.m_options = options;
    layout.m_offset = CDPoint(0.5, 0.25);
    command(org, box, layout);
}

std::vector<double> freshGeometry(CGeneratedChart &org)
{
    CTessarin fresh(org.subChart.Get());
    fresh.Init();
    return chartgeometry::geometry(fresh);
}

} // namespace kvx::test::styleedits
