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
    makeColumnSegments(true);
    CAssistantProtocol::HandChainToOwner(*this);
}

} // namespace kvx::nsLayout
