#pragma once
// ILinkOpenerHelper: what the caller of the link opener may supply. It is offered every link
// the opener does not open (the chart viewer answers its inner chart links there), and hears
// of a link a background request failed to open. ShowLinkError is called on the
// user-interface thread (the worker queues the call there), so a helper may show a message
// box from it.

#include "Tessarin/Services/LinkProto.h"
#include "Tessarin/Services/UnkSimpleImpl.h"

#include <QtCore/QString>

namespace kvx {

class ILinkOpenerHelper : public CUnkSimpleImpl
{
public:
    /// A link the opener did not open, as the caller gave it; nonzero when the helper handled
    /// it.
    virtual int OpenUnhandledLink(const QString &link, int tryIE, EnProto proto) = 0;
    /// A background request failed: kind 0 and the message to show; nonzero when shown.
    virtual int ShowLinkError(int kind, const QString &text) = 0;

protected:
    ~ILinkOpenerHelper() override = default;
};

} // namespace kvx
