#include "Tessarin/Elements/ZTContourPairsApart.h"

#include <array>
#include <mutex>
#include <unordered_map>

namespace kvx {

namespace {

struct SPairsTable
{
    std::mutex lock;
    std::unordered_map<const void *, std::array<double, 4>> entries;
};

SPairsTable &pairsTable()
{
    // Never destroyed: nodes may go after the statics at the process's end.
    static SPairsTable *const table = new SPairsTable;
    return *table;
}

} // namespace

void CZTContourPairsApart::Keep(const void *styles, int at, double x, double y)
{
    SPairsTable &table = pairsTable();
    const std::lock_guard<std::mutex> hold(table.lock);
    std::array<double, 4> &values = table.entries.try_emplace(styles).first->second;
    values[std::size_t(at)] = x;
    values[std::size_t(at) + 1] = y;
}

double CZTContourPairsApart::Value(const void *styles, int at)
{
    SPairsTable &table = pairsTable();
    const std::lock_guard<std::mutex> hold(table.lock);
    return table.entries.at(styles)[std::size_t(at)];
}

void CZTContourPairsApart::Drop(const void *styles)
{
    SPairsTable &table = pairsTable();
    const std::lock_guard<std::mutex> hold(table.lock);
    table.entries.erase(styles);
}

std::size_t CZTContourPairsApart::Size()
{
    SPairsTable &table = pairsTable();
    const std::lock_guard<std::mutex> hold(table.lock);
    return table.entries.size();
}

} // namespace kvx
