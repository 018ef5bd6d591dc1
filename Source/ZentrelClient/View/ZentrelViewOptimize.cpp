// The main chart view's "Optimize Branch Styles": the dialog, then the mode stored in the
// chart style and the branch styles optimised by it as one step (CBranchStyleOptimizer).

#include "Platform/Prompter/Prompter.h"
#include "ZentrelClient/View/BranchStyleOptimizer.h"
#include "ZentrelClient/View/OptimizeDlg.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtWidgets/QDialog>

namespace kvx {

bool CZentrelView::OptimizeBranchStyles()
{
    if (!m_pEditChart || m_viewport.IsChartReadOnly())
        return false;
    COptimizeDlg dialog(this);
    if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
        return false;
    return ApplyOptimizeFlags(dialog.Flags());
}

bool CZentrelView::ApplyOptimizeFlags(std::uint16_t flags)
{
    CBranchStyleOptimizer optimizer(*this);
    return optimizer.Run(flags) == CBranchStyleOptimizer::EResult::Done;
}

} // namespace kvx
