#pragma once
// The help layer: every piece of context help of the system (F1 and the help button of the
// dialogs, the help entries of the panels and the menus, the application's ShowHelp) goes
// through DoCallHelp, which asks the process's help service for a topic, the index or the
// default page. The product's service opens the HTML pages of share/zentrel/help/
// (HtmlHelpService.h); a test sets a recording one for its length.

namespace kvx {

/// What DoCallHelp shows.
enum EDisplayWhat : int {
    dwTopic = 0,   ///< the topic of a help id; the index when there is none
    dwIndex = 1,   ///< the index
    dwDefault = 2, ///< the help's default page
};

class IHelpService
{
public:
    virtual ~IHelpService() = default;
    /// Each answers whether a help page came up.
    virtual bool DisplayTopic(int helpId) = 0;
    virtual bool DisplayIndex() = 0;
    virtual bool DisplayDefault() = 0;
};

/// The process's help service: the one set, else the product's over share/zentrel/help/.
IHelpService &helpService();
/// Sets the process's help service (null: back to the product's) and answers the one it
/// replaces. The service is the caller's.
IHelpService *setHelpService(IHelpService *service);

/// Opens the help at `helpId`'s topic (falling back to the index), at the index or at the
/// default page; any other `what` opens nothing. A help that cannot show reports nothing.
void DoCallHelp(int helpId, EDisplayWhat what);

} // namespace kvx
