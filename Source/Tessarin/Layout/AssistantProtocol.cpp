#include "Tessarin/Layout/AssistantProtocol.h"

#include "Tessarin/Layout/FreeFormMaker.h"
#include "Tessarin/Layout/LayoutInterfaces.h"
#include "Tessarin/Layout/LayoutMaker.h"

namespace kvx::nsLayout {

bool CAssistantProtocol::StandsForOwner(const CLayoutMaker &block)
{
    return block.Parent() && block.Parent()->Assistant() == &block;
}

void CAssistantProtocol::CentreOwnerStem(CLayoutMaker &block)
{
    if (CLayoutMaker *owner = block.Parent())
        owner->SetBottomPoint({owner->ConnectionPoint().x, owner->BottomPoint().y});
}

void CAssistantProtocol::PlaceBelowOwner(CLayoutMaker &block, CLayoutRects &outline)
{
    CLayoutMaker *owner = block.Parent();
    if (!owner)
        return;
    block.Offset(owner->ConnectionPoint().x - block.BoxRect().left,
                 owner->BoxOutline().Rect().bottom - block.BoxRect().top, true);
    owner->InsertAboveChildren(outline, true);
}

void CAssistantProtocol::LendStem(CLayoutMaker &block)
{
    CLayoutMaker *owner = block.Parent();
    if (!owner)
        return;
    if (auto *freeForm = static_cast<CFreeFormMaker *>(owner->FreeFormMaker()))
        freeForm->RemoveArrivalSides(CFreeFormMaker::sBottom);
    block.SetBottomPt(owner->BottomPt());
    block.SetKind(owner->Kind());
    owner->SetKind(CLayoutMaker::kGroup);
    owner->SetPointsReady(false);
    if (block.ChildCount() > 0) {
        const CLayoutMaker &last = *block.ChildAt(block.ChildCount() - 1);
        owner->SetBottomPt({owner->BottomPt().x, last.CentrePt().y});
    }
}

void CAssistantProtocol::RestoreOwner(CLayoutMaker &block)
{
    CLayoutMaker *owner = block.Parent();
    if (!owner)
        return;
    owner->SetKind(block.Kind());
    owner->SetBottomPt(block.BottomPt());
    owner->SetPointsReady(true);
    block.SetKind(CLayoutMaker::kGroup);
    block.SetPending(owner->TakePending());
}

void CAssistantProtocol::HandChainToOwner(CLayoutMaker &block)
{
    CLayoutMaker *owner = block.Parent();
    if (!owner)
        return;
    block.Contour()->SetSArw(0, owner->Kind() != CLayoutMaker::kGroup);
    ISegment *chain = block.TakePending();
    owner->SetPending(chain);
    owner->FinishSegments(chain != nullptr);
    owner->Contour()->SetSArw(0, false);
}

} // namespace kvx::nsLayout
