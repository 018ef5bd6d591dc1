#include "Tessarin/Services/ExShellExecute.h"

#include "Tessarin/Services/LinkOpenRequest.h"
#include "Tessarin/Services/LinkOpener.h"

#include <memory>
#include <new>
#include <system_error>
#include <thread>

namespace kvx {

int ExShellExecute(const QString &link, int tryIE, int background, const QString &defaultDir,
                   int forceIE, ILinkOpenerHelper *helper, ILinkLauncher *launcher)
{
    if (background == 0) {
        CLinkOpener opener(QStringLiteral("Veltrane Zentrel"), launcher);
        if (!defaultDir.isEmpty())
            opener.SetDefaultDir(defaultDir);
        return opener.OpenURL(link, tryIE, forceIE, helper);
    }
    std::unique_ptr<CLinkOpenRequest> request(
        new (std::nothrow) CLinkOpenRequest(link, tryIE, defaultDir, helper, launcher));
    if (!request)
        return 0;
    try {
        // The worker owns the request from here and destroys it (giving the helper back).
        std::thread worker([owned = std::move(request)] { owned->run(); });
        worker.detach();
    } catch (const std::system_error &) {
        return 0; // the request, still ours, is destroyed here
    }
    return 1;
}

} // namespace kvx
