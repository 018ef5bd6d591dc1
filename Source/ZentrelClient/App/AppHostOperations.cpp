#include "ZentrelClient/App/AppHostOperations.h"

#include "Platform/Prompter/Prompter.h"
#include "Sharvel/CommandLine/ParamParser.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Views/ZTEditStep.h"

#include <cerrno>
#include <system_error>

namespace kvx {

std::uint64_t CAppHostOperations::HostId(int hostKind)
{
    constexpr std::uint64_t kMajor = 17, kMinor = 0, kBuild = 2204;
    return (std::uint64_t(std::uint16_t(hostKind)) << 48) | (kMajor << 32) | (kMinor << 16) |
           kBuild;
}

bool CAppHostOperations::ApplyCommandLineToProject(const CParamParser *running, XProject *project)
{
    if (!running || !project)
        return false;
    if (running->m_nNoLaunch != 0) {
        // Kept out of the undo history, the chart's modified state as it was.
        CZTEditStep step(project, EZTEditAction::CommandLineSettings);
        // The only no-launch value the command line sets is 1: the chart is not launched,
        // so the stored launch value is false.
        XVariant launch;
        launch.SetBool(false);
        step.SetParameter(kLaunchResultParam, -1, launch);
    }
    return true;
}

QString CAppHostOperations::SystemErrorText(int error)
{
    return error == 0 ? QString()
                      : QString::fromStdString(std::generic_category().message(error));
}

void CAppHostOperations::ShowLastSystemError()
{
    const QString text = SystemErrorText(errno);
    if (text.isEmpty())
        return;
    zt::platform::prompter().Message(nullptr, text, QString(), zt::platform::MB_OK,
                                     zt::platform::MB_ICONINFORMATION);
}

} // namespace kvx
