// The outline engine's ratio optimisation: a tree whose outline is far off the chart's ratio of
// width to height is laid out again with each of a few forced styles, and the first close
// enough, or else the closest, kept.

#include "Tessarin/Layout/LayoutContext.h"
#include "Tessarin/Layout/LayoutMaker.h"
#include "Tessarin/Layout/OutlineEngine.h"

#include <cmath>
#include <limits>

namespace kvx::nsLayout {

namespace {
constexpr double closeEnough = 0.25;
} // namespace

double RatioDeviation(double width, double height, double ratio)
{
    const double scale = height * ratio;
    if (scale == 0 || !std::isfinite(scale))
        return std::numeric_limits<double>::infinity();
    return std::abs(width / scale - 1);
}

namespace {

double deviationOf(const CLayoutMaker &root, double ratio)
{
    const CDRect rect = root.GetOutlineRect();
    return RatioDeviation(rect.Width(), rect.Height(), ratio);
}

CLayoutMaker *trialTree(IContour *contour, CLayoutContext &context, int style)
{
    context.m_forcedStyle = style;
    CLayoutMaker *tree = CreateMaker(contour, nullptr, nullptr, 0);
    tree->Build(&context);
    tree->Layout(nullptr);
    return tree;
}

} // namespace

CLayoutMaker *OptimizeOutlineRatio(CLayoutMaker *root, CLayoutContext &context)
{
    if (!context.m_ratioWanted)
        return root;
    const double start = deviationOf(*root, context.m_ratio);
    context.m_ratioWanted = false;
    bool done = false;
    if (!context.m_candidateMakers.empty()) {
        if (start <= closeEnough) {
            done = true;
        } else {
            for (CLayoutMaker *candidate : context.m_candidateMakers)
                if (candidate && candidate->ChildCount() > 1)
                    context.m_forcedContours.insert(candidate->Contour());
        }
        context.m_candidateMakers.clear();
    }
    if (!done && !context.m_forcedContours.empty()) {
        IContour *contour = root->Contour();
        int bestStyle = -1;
        double best = start;
        bool replaced = false;
        for (int style : {0, 8, 7, 10}) {
            CLayoutMaker *trial = trialTree(contour, context, style);
            const double deviation = deviationOf(*trial, context.m_ratio);
            if (deviation <= closeEnough) {
                DestroyMakerTree(root);
                root = trial;
                replaced = true;
                break;
            }
            if (deviation < best) {
                best = deviation;
                bestStyle = style;
            }
            DestroyMakerTree(trial);
        }
        if (!replaced && bestStyle >= 0) {
            CLayoutMaker *kept = trialTree(contour, context, bestStyle);
            DestroyMakerTree(root);
            root = kept;
        }
        context.m_forcedStyle = 256;
        context.m_forcedContours.clear();
    }
    context.m_depth = context.m_deepestDepth = 1;
    context.m_ratioWanted = true;
    return root;
}

} // namespace kvx::nsLayout
