#include "Panovex/Help/HelpService.h"

#include "Panovex/Help/HtmlHelpService.h"

#include <atomic>

namespace kvx {

namespace {

std::atomic<IHelpService *> setHelp{nullptr};

IHelpService &productHelp()
{
    static CHtmlHelpService service;
    return service;
}

} // namespace

IHelpService &helpService()
{
    IHelpService *set = setHelp.load();
    return set ? *set : productHelp();
}

IHelpService *setHelpService(IHelpService *service)
{
    return setHelp.exchange(service);
}

void DoCallHelp(int helpId, EDisplayWhat what)
{
    IHelpService &help = helpService();
    switch (what) {
    case dwTopic:
        if (!help.DisplayTopic(helpId))
            help.DisplayIndex();
        break;
    case dwIndex:
        help.DisplayIndex();
        break;
    case dwDefault:
        help.DisplayDefault();
        break;
    }
}

} // namespace kvx
