#include "ZentrelClient/App/TrackChangesEdit.h"

#include "Panovex/ChartView/XObjList.h"
#include "ZentrelClient/App/ChartModelFinder.h"
#include "ZentrelClient/Model/ChartEditStep.h"
#include "ZentrelClient/Model/ZTCommand.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Texts/PanelCallbackTexts.h"

namespace kvx {

bool CTrackChangesEdit::Choose(const std::vector<XObj *> &items, bool reject)
{
    CZTModel *model = m_models.ActiveModel();
    if (items.empty() || !model || !CChartEditStep::Editable(*model))
        return false;
    nmZTUI::View::CXObjList list;
    for (XObj *item : items) {
        if (!CChartEditStep::Owns(*model, item))
            return false;
        list.AddTail(item);
    }
    // The tracking command's choice: 0 keeps the changes, 1 takes them back.
    const int choice = reject ? 1 : 0;
    CChartEditStep step(*model, reject ? nmPanelCallbackText::kRejectStep
                                       : nmPanelCallbackText::kAcceptStep);
    const XCommand track =
        XCommand::ForInteger(ckTrack, choice, static_cast<XObj *>(static_cast<XIterator *>(&list)));
    step.Run(CZTCommand(&track, nullptr, 6));
    return step.Conclude(6);
}

} // namespace kvx
