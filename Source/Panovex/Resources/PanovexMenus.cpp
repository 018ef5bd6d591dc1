#include "Panovex/Resources/PanovexMenus.h"

#include "Panovex/Resources/PanovexResources.h"

#include <map>
#include <mutex>

namespace kvx {
namespace {

struct PanovexMenuTable
{
    std::mutex mutex;
    std::map<std::uint32_t, std::vector<CPanovexMenuItem>> menus;
};

PanovexMenuTable &panovexMenuTable()
{
    static PanovexMenuTable table;
    return table;
}

std::vector<CPanovexLoadedMenuItem> loadedPanovexItems(const std::vector<CPanovexMenuItem> &items)
{
    std::vector<CPanovexLoadedMenuItem> loaded;
    loaded.reserve(items.size());
    for (const CPanovexMenuItem &item : items) {
        CPanovexLoadedMenuItem one;
        one.command = item.command;
        one.separator = item.isSeparator();
        if (!one.separator)
            one.text = panovexString(item.textId);
        one.popup = loadedPanovexItems(item.popup);
        loaded.push_back(std::move(one));
    }
    return loaded;
}

} // namespace

void registerPanovexMenu(std::uint32_t id, std::vector<CPanovexMenuItem> items)
{
    if (id == 0)
        return;
    PanovexMenuTable &table = panovexMenuTable();
    std::lock_guard<std::mutex> hold(table.mutex);
    table.menus[id] = std::move(items);
}

CPanovexMenuRegistration::CPanovexMenuRegistration(std::uint32_t id,
                                                   std::initializer_list<CPanovexMenuItem> items)
{
    registerPanovexMenu(id, std::vector<CPanovexMenuItem>(items));
}

bool loadPanovexMenu(std::uint32_t id, std::vector<CPanovexLoadedMenuItem> &out)
{
    out.clear();
    std::vector<CPanovexMenuItem> items;
    {
        PanovexMenuTable &table = panovexMenuTable();
        std::lock_guard<std::mutex> hold(table.mutex);
        const auto found = table.menus.find(id);
        if (found == table.menus.end())
            return false;
        items = found->second;
    }
    out = loadedPanovexItems(items);
    return true;
}

} // namespace kvx
