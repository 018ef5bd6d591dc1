#include "ZentrelClient/View/ViewAlignCommands.h"

#include "Panovex/Resources/CommandIds.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Controllers/FloatingObjectMover.h"
#include "ZentrelClient/Controllers/ZTController.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx {

using nmZTUI::Commands::CCmdUIState;

CViewAlignCommands::CViewAlignCommands(CZentrelView &view)
    : m_view(view)
{
    nmZTUI::Commands::CCommandTable &table = m_view.ViewCommands();
    for (std::uint32_t id :
         {nmCommand::kAlignLeft, nmCommand::kAlignCenter, nmCommand::kAlignRight,
          nmCommand::kAlignTop, nmCommand::kAlignMiddle, nmCommand::kAlignBottom})
        table.Register(
            id,
            [this](unsigned command) {
                CCmdUIState state(command);
                Update(state);
                if (state.m_bEnabled)
                    Align(ModeOf(command));
            },
            [this](CCmdUIState &state) { Update(state); });
}

int CViewAlignCommands::ModeOf(std::uint32_t id)
{
    switch (id) {
    case nmCommand::kAlignLeft:
        return CFloatingObjectMover::alLeft;
    case nmCommand::kAlignCenter:
        return CFloatingObjectMover::alCentre;
    case nmCommand::kAlignRight:
        return CFloatingObjectMover::alRight;
    case nmCommand::kAlignTop:
        return CFloatingObjectMover::alTop;
    case nmCommand::kAlignMiddle:
        return CFloatingObjectMover::alMiddle;
    case nmCommand::kAlignBottom:
        return CFloatingObjectMover::alBottom;
    default:
        return 0;
    }
}

void CViewAlignCommands::Update(CCmdUIState &state) const
{
    CZTController *tool = const_cast<CZentrelView &>(m_view).Viewport().GetController();
    state.Enable(tool && !tool->IsReadOnly() && m_view.GetTessarin() &&
                 CFloatingObjectMover::AlignCandidates(tool->GetSelection()).size() >= 2);
}

bool CViewAlignCommands::Align(int mode)
{
    CZTController *tool = m_view.Viewport().GetController();
    if (!tool)
        return false;
    CZTViewUpdator updator(&m_view);
    CFloatingObjectMover mover(*tool);
    return mover.AlignFloatingObjects(mode);
}

} // namespace kvx
