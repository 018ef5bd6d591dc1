#include "Tessarin/Layout/OneColumnAssistMakers.h"

#include "Tessarin/Layout/AssistantProtocol.h"

namespace kvx::nsLayout {

void COneColumnAssistMaker::Measure()
{
    CAssistantProtocol::CentreOwnerStem(*this);
    COneColumnMaker::Measure();
}

bool COneColumnAssistMaker::PlaceAtOwner(CLayoutInfo *)
{
    arrangeColumn();
    CAssistantProtocol::PlaceBelowOwner(*this, m_branchOutline);
    return false;
}

void COneColumnAssistMaker::MakeSegments()
{
    CAssistantProtocol::LendStem(*this);
}

void COneColumnAssistMaker::ConnectToOwner()
{
    CAssistantProtocol::RestoreOwner(*this);
    makeColumnSegments(true);
    CAssistantProtocol::HandChainToOwner(*this);
}

} // namespace kvx::nsLayout
