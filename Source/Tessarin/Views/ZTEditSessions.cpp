#include "Tessarin/Views/ZTEditSessions.h"

#include <map>
#include <mutex>

namespace kvx {
namespace {

struct SZTEditSessionTable
{
    std::mutex mutex;
    std::map<XProject *, IZTEditSession *> sessions;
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
    table.sessions[project] = session;
}

void CZTEditSessions::Withdraw(XProject *project, IZTEditSession *session)
{
    if (!project)
        return;
    SZTEditSessionTable &table = editSessionTable();
    const std::lock_guard<std::mutex> lock(table.mutex);
    const auto found = table.sessions.find(project);
    if (found != table.sessions.end() && found->second == session)
        table.sessions.erase(found);
}

IZTEditSession *CZTEditSessions::Of(XProject *project)
{
    if (!project)
        return nullptr;
    SZTEditSessionTable &table = editSessionTable();
    const std::lock_guard<std::mutex> lock(table.mutex);
    const auto found = table.sessions.find(project);
    return found == table.sessions.end() ? nullptr : found->second;
}

} // namespace kvx
