#include "ZentrelClient/View/ViewSpellCommands.h"

#include "Panovex/Resources/CommandIds.h"
#include "Platform/Prompter/Prompter.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "ZentrelClient/Controllers/ZTViewport.h"
#include "ZentrelClient/View/ChartSpellAgent.h"
#include "ZentrelClient/View/SpellDialog.h"
#include "ZentrelClient/Texts/SpellTexts.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QDialog>

#include <utility>

namespace kvx {
namespace {

CViewSpellCommands::Factory &spellCheckerFactory()
{
    static CViewSpellCommands::Factory factory;
    return factory;
}

/// The wait cursor while the checker runs.
class CSpellWaitCursor
{
public:
    CSpellWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CSpellWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    CSpellWaitCursor(const CSpellWaitCursor &) = delete;
    CSpellWaitCursor &operator=(const CSpellWaitCursor &) = delete;
};

} // namespace

CViewSpellCommands::CViewSpellCommands(CZentrelView &view)
    : m_view(view)
    , m_pAgent(std::make_unique<CChartSpellAgent>(view))
{
    Register();
}

CViewSpellCommands::~CViewSpellCommands() = default;

void CViewSpellCommands::SetCheckerFactory(Factory factory)
{
    spellCheckerFactory() = std::move(factory);
}

bool CViewSpellCommands::CanSpell() const
{
    return m_view.GetModel() && m_view.GetEditChart() && m_view.Viewport().GetController() &&
           !m_view.Viewport().IsChartReadOnly();
}

bool CViewSpellCommands::RunSpelling()
{
    if (!CanSpell())
        return false;
    if (m_pDialog)
        m_pDialog->SetContext(m_view.getXProject(), m_view.GetSelection());
    else
        m_pDialog = std::make_unique<CSpellDialog>(m_view.getXProject(), m_view.GetSelection(),
                                                   &m_view);
    if (zt::platform::prompter().RunModal(m_pDialog.get()) != QDialog::Accepted)
        return false;
    const QString caption = spellString(nmSpellText::kDialogCaption);
    const Factory &factory = spellCheckerFactory();
    ISpellChecker *checker = factory ? factory(*m_pAgent, *m_pDialog) : nullptr;
    if (!checker) {
        zt::platform::numberedMessage(nmSpellText::kNotAvailable, &m_view,
                                      spellString(nmSpellText::kNotAvailable), caption,
                                      zt::platform::MB_OK, zt::platform::MB_ICONINFORMATION);
        return false;
    }
    {
        CSpellWaitCursor wait;
        checker->Run();
        checker->Release();
    }
    zt::platform::numberedMessage(nmSpellText::kComplete, &m_view,
                                  spellString(nmSpellText::kComplete), caption,
                                  zt::platform::MB_OK, zt::platform::MB_ICONINFORMATION);
    return true;
}

void CViewSpellCommands::Register()
{
    m_view.ViewCommands().Register(
        nmCommand::kSpelling, [this](unsigned) { RunSpelling(); },
        [this](nmZTUI::Commands::CCmdUIState &state) { state.Enable(CanSpell()); });
}

} // namespace kvx
