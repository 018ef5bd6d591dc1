#include "Tessarin/Resources/ZTStatusMessage.h"

#include "Tessarin/Resources/TessarinResources.h"

#include <atomic>

namespace kvx {

namespace {
std::atomic<CZTStatusMessage::Hook> s_statusMessageHook{nullptr};
} // namespace

CZTStatusMessage::Hook CZTStatusMessage::SetHostHook(Hook hook)
{
    return s_statusMessageHook.exchange(hook);
}

CZTStatusMessage::CZTStatusMessage(XProject *project, std::uint32_t textId, bool show)
    : m_project(project)
{
    Hook hook = s_statusMessageHook.load();
    if (!show || !project || !hook)
        return;
    hook(project, tessarinString(textId));
    m_shown = true;
}

CZTStatusMessage::~CZTStatusMessage()
{
    if (!m_shown)
        return;
    if (Hook hook = s_statusMessageHook.load())
        hook(m_project, QString());
}

} // namespace kvx
