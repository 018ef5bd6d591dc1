#pragma once

// Box sizes for a generated chart's layout tests, given by the model's own command.

#include "ChartTestSupport.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"

#include <cstdint>
#include <random>

namespace kvx::test::BoxSizesSupport {

/// Gives every box a least size through the model's own command (one undo step), drawn from
/// a seed: 1.2 to `widest` (2.2 unless given) by 0.6 to 1.2 inches.
inline void giveBoxSizes(CGeneratedChart &org, std::uint32_t seed, double widest = 2.2)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> width(1.2, widest), height(0.6, 1.2);
    CDoingScope step(org.project.Get());
    for (CPosition *position : org.generator->Boxes()) {
        XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
        layout.m_boxSize = CDSize(width(random), height(random));
        position->SetProp(&layout);
    }
}

} // namespace kvx::test::BoxSizesSupport
