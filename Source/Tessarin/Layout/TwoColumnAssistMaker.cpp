#include "Tessarin/Layout/TwoColumnAssistMaker.h"

#include "Tessarin/Layout/AssistantProtocol.h"

namespace kvx::nsLayout {

void CTwoColumnAssistMaker::Measure()
{
    if (CAssistantProtocol::StandsForOwner(*this))
        CAssistantProtocol::CentreOwnerStem(*this);
    CMultiColumnLineMaker::Measure();
}

void CTwoColumnAssistMaker::Arrange(CLayoutInfo *info)
{
    // Placed at its owner instead, unless it is an ordinary member of the owner's branch.
    if (!CAssistantProtocol::StandsForOwner(*this))
        CMultiColumnLineMaker::Arrange(info);
}

bool CTwoColumnAssistMaker::IsAssistantLine() const
{
    return CAssistantProtocol::StandsForOwner(*this);
}

bool CTwoColumnAssistMaker::PlaceAtOwner(CLayoutInfo *)
{
    if (ChildCount() > 0) {
        ArrangeRows();
        PlaceColumns();
    }
    CAssistantProtocol::PlaceBelowOwner(*this, m_branchOutline.Full());
    return false;
}

void CTwoColumnAssistMaker::MakeSegments()
{
    if (CAssistantProtocol::StandsForOwner(*this))
        CAssistantProtocol::LendStem(*this);
    else
        CMultiColumnLineMaker::MakeSegments();
}

void CTwoColumnAssistMaker::ConnectToOwner()
{
    CAssistantProtocol::RestoreOwner(*this);
    makeLineSegments();
    CAssistantProtocol::HandChainToOwner(*this);
}

} // namespace kvx::nsLayout
