#include "ZentrelClient/View/ViewConnectSides.h"

#include "Corvalin/Position/Position.h"
#include "Panovex/Resources/CommandIds.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "ZentrelClient/Controllers/FreeFormController.h"
#include "ZentrelClient/Model/ConnectionRouting.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx {

using nmZTUI::Commands::CCmdUIState;

CViewConnectSides::CViewConnectSides(CZentrelView &view)
    : m_view(view)
{
    for (const unsigned id : {nmCommand::kConnectLeft, nmCommand::kConnectRight,
                              nmCommand::kConnectTop, nmCommand::kConnectBottom,
                              nmCommand::kFlipConnectingLines})
        m_view.ViewCommands().Register(
            id, [this](unsigned command) { Connect(command); },
            [this](CCmdUIState &state) {
                XChPosition *position = nullptr;
                std::uint32_t value = 0;
                const bool target = Target(position, value);
                state.Enable(target);
                state.SetCheck(target && (value & BitOf(state.m_nID)) ? 1 : 0);
            });
}

std::uint32_t CViewConnectSides::BitOf(unsigned id)
{
    switch (id) {
    case nmCommand::kConnectLeft:
        return CConnectionRouting::kLeft;
    case nmCommand::kConnectRight:
        return CConnectionRouting::kRight;
    case nmCommand::kConnectTop:
        return CConnectionRouting::kTop;
    case nmCommand::kConnectBottom:
        return CConnectionRouting::kBottom;
    case nmCommand::kFlipConnectingLines:
        return CConnectionRouting::kFlip;
    default:
        return 0;
    }
}

CFreeFormController *CViewConnectSides::Tool() const
{
    return dynamic_cast<CFreeFormController *>(
        const_cast<CZentrelView &>(m_view).Viewport().GetController());
}

bool CViewConnectSides::Target(XChPosition *&position, std::uint32_t &value) const
{
    CFreeFormController *tool = Tool();
    CPosition *box = tool ? CPosition::Of(tool->TakeMenuBox(false)) : nullptr;
    position = box;
    return box && m_view.GetModel() &&
           !const_cast<CZentrelView &>(m_view).Viewport().IsChartReadOnly() &&
           CConnectionRouting::Read(position, value);
}

bool CViewConnectSides::Connect(unsigned id)
{
    XChPosition *position = nullptr;
    std::uint32_t value = 0;
    const std::uint32_t bit = BitOf(id);
    CZTModel *model = m_view.GetModel();
    if (!bit || !model || !Target(position, value))
        return false;
    const std::uint32_t wanted = id == nmCommand::kFlipConnectingLines
                                     ? CConnectionRouting::Flipped(value)
                                     : CConnectionRouting::WithSide(value, bit);
    bool changed = false;
    {
        CZTViewUpdator updator(&m_view);
        changed = CConnectionRouting::Apply(*model, position, wanted, &m_view);
    }
    Tool()->TakeMenuBox(true);
    return changed;
}

} // namespace kvx
