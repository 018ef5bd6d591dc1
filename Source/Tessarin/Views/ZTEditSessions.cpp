#include "Tessarin/Views/ZTEditSessions.h"

#include <map>
#include <mutex>
#include <thread>

namespace kvx {
namespace {

struct SZTEditSessionLoan
{
    IZTEditSession *session;
    std::thread::id thread; ///< the thread the session lives on
};

struct SZTEditSessionTable
{
    std::mutex mutex;
    std::map<XProject *, SZTEditSessionLoan> sessions;
};

SZTEditSessionTable &editSessionTable()
{
    static SZTEditSessionTable table;
    return table;
}

} // namespace

void CZTEditSessions::Lend(XProject *project, IZTEditSession *session)
{
    if (!project || !session)
        return;
    SZTEditSessionTable &table = editSessionTable();
    const std::lock_guard<std::mutex> lock(table.mutex);
    table.sessions[project] = {session, std::this_thread::get_id()};
}

void CZTEditSessions::Withdraw(XProject *project, IZTEditSession *session)
{
    if (!project)
        return;
    SZTEditSessionTable &table = editSessionTable();
    const std::lock_guard<std::mutex> lock(table.mutex);
    const auto found = table.sessions.find(project);
    if (found != table.sessions.end() && found->second.session == session)
        table.sessions.erase(found);
}

IZTEditSession *CZTEditSessions::Of(XProject *project)
{
    if (!project)
        return nullptr;
    SZTEditSessionTable &table = editSessionTable();
    const std::lock_guard<std::mutex> lock(table.mutex);
    const auto found = table.sessions.find(project);
    if (found == table.sessions.end() || found->second.thread != std::this_thread::get_id())
        return nullptr;
    return found->second.session;
}

} // namespace kvx
