#include "Tessarin/Layout/OneColumnAssistMakers.h"

#include "Tessarin/Layout/AssistantProtocol.h"

namespace kvx::nsLayout {

void COneColumnAssistMaker::Measure()
{
    if (CAssistantProtocol::StandsForOwner(*this))
        CAssistantProtocol::CentreOwnerStem(*this);
    COneColumnMaker::Measure();
}

void COneColumnAssistMaker::Arrange(CLayoutInfo *info)
{
    // Placed at its owner instead, unless it is an ordinary member of the owner's branch.
    if (!CAssistantProtocol::StandsForOwner(*this))
        COneColumnMaker::Arrange(info);
}

bool COneColumnAssistMaker::PlaceAtOwner(CLayoutInfo *)
{
    arrangeColumn();
    CAssistantProtocol::PlaceBelowOwner(*this, m_branchOutline.Full());
    return false;
}

void COneColumnAssistMaker::MakeSegments()
{
    if (CAssistantProtocol::StandsForOwner(*this))
        CAssistantProtocol::LendStem(*this);
    else
        COneColumnMaker::MakeSegments();
}

void COneColumnAssistMaker::ConnectToOwner()
{
    CAssistantProtocol::RestoreOwner(*this);
    const bool taken = makeColumnSegments(true);
    // Handing the chain back sets the start arrows of the column's stem and the owner's;
    // only the making of the two stems sets them otherwise. When neither was made in this
    // run (both taken as the run before made them, in one styles epoch) they hold what the
    // last handing set, and the chain handed was shown: the owner only finishes.
    CLayoutMaker *owner = Parent();
    if (taken && owner && owner->Contour()->SegmentsTakenAsMade()) {
        owner->SetPending(TakePending());
        owner->FinishSegments(true);
        return;
    }
    CAssistantProtocol::HandChainToOwner(*this);
}

} // namespace kvx::nsLayout
