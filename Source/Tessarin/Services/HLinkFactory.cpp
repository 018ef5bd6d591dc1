#include "Tessarin/Services/HLinkFactory.h"

#include "Tessarin/Services/XHLinkUtils.h"

#include <new>

namespace kvx {

namespace {

IHLinkFactory *makeLinkUtils()
{
    return new (std::nothrow) CXHLinkUtils;
}

HLinkFactoryMaker g_linkFactoryMaker = &makeLinkUtils;

} // namespace

void g_fnSetHLinkFactoryMaker(HLinkFactoryMaker maker)
{
    g_linkFactoryMaker = maker ? maker : &makeLinkUtils;
}

IHLinkFactory *g_fnCreateIHLinkFactory()
{
    return g_linkFactoryMaker();
}

} // namespace kvx
