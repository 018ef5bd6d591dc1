#include "Tessarin/Layout/TwoColumnAssistMaker.h"

#include "Tessarin/Layout/AssistantProtocol.h"

namespace kvx::nsLayout {

void CTwoColumnAssistMaker::Measure()
{
    CAssistantProtocol::CentreOwnerStem(*this);
    CMultiColumnLineMaker::Measure();
}

bool CTwoColumnAssistMaker::PlaceAtOwner(CLayoutInfo *)
{
    if (ChildCount() > 0) {
        ArrangeRows();
        PlaceColumns();
    }
    CAssistantProtocol::PlaceBelowOwner(*this, m_branchOutline);
    return false;
}

void CTwoColumnAssistMaker::MakeSegments()
{
    CAssistantProtocol::LendStem(*this);
}

void CTwoColumnAssistMaker::ConnectToOwner()
{
    CAssistantProtocol::RestoreOwner(*this);
    makeLineSegments();
    CAssistantProtocol::HandChainToOwner(*this);
}

} // namespace kvx::nsLayout
