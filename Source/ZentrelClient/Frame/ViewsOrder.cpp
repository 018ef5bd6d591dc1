#include "ZentrelClient/Frame/ViewsOrder.h"

#include "Platform/Registry/AppProfile.h"
#include "Platform/Registry/Registry.h"
#include "ZentrelClient/Frame/ViewsFolder.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <algorithm>

namespace kvx {
namespace {

namespace pm = zt::platform;

/// The largest stored order below which a scan's new views never start.
constexpr int kFirstFreeOrder = 153;
/// A stored order that counts as none.
constexpr int kNoOrder = 1;

bool sectionExists(QStringList *names)
{
    const QString base = pm::profileKeyPath();
    if (base.isEmpty())
        return false;
    pm::RegKey key;
    if (key.open(pm::HKEY_CURRENT_USER, base + QLatin1Char('\\') + CViewsOrder::Section()) !=
        pm::ERROR_SUCCESS)
        return false;
    if (names)
        key.valueNames(names);
    return true;
}

} // namespace

void CViewsOrder::SortNoCase(QStringList &names)
{
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return a.toLower() < b.toLower();
    });
}

QStringList CViewsOrder::StoredNames()
{
    QStringList names;
    sectionExists(&names);
    SortNoCase(names);
    return names;
}

bool CViewsOrder::Store(const QString &name, int order)
{
    return !name.isEmpty() && pm::writeProfileInt(Section(), name, order);
}

void CViewsOrder::Renamed(const QString &from, const QString &to, int order, bool custom)
{
    if (!sectionExists(nullptr))
        return;
    if (custom) {
        pm::deleteProfileEntry(Section(), from);
        Store(to, order);
    } else {
        pm::deleteProfileSection(Section());
    }
}

ViewsTemplateFileList CViewsOrder::Scan(const QString &folder, bool *custom)
{
    ViewsTemplateFileList found = CViewsFolder::Scan(folder);
    QStringList names;
    for (const auto &entry : found)
        names << entry->GetName();
    SortNoCase(names);
    const auto entryOf = [&found](const QString &name) -> ViewsTemplateFile * {
        for (const auto &entry : found)
            if (entry->GetName().compare(name, Qt::CaseInsensitive) == 0)
                return entry.get();
        return nullptr;
    };
    bool isCustom = false;
    QStringList stored;
    if (sectionExists(&stored)) {
        SortNoCase(stored);
        int next = kFirstFreeOrder;
        int previous = 0;
        for (const QString &name : stored) {
            const int value = pm::getProfileInt(Section(), name, 0);
            next = std::max(next, value);
            if (previous >= value)
                isCustom = true;
            previous = value;
        }
        if (isCustom) {
            ++next;
            QStringList kept;
            for (const QString &name : stored) {
                ViewsTemplateFile *entry = entryOf(name);
                if (!entry) {
                    pm::deleteProfileEntry(Section(), name);
                    continue;
                }
                const int value = pm::getProfileInt(Section(), name, kNoOrder);
                entry->SetOrder(value == kNoOrder ? next++ : value);
                kept << entry->GetName();
            }
            for (const QString &name : names) {
                if (kept.contains(name, Qt::CaseInsensitive))
                    continue;
                ViewsTemplateFile *entry = entryOf(name);
                entry->SetOrder(next++);
                Store(name, entry->GetOrder());
            }
        } else {
            pm::deleteProfileSection(Section());
        }
    }
    if (!isCustom) {
        int order = ViewsTemplateFile::kFirstScannedOrder;
        for (const QString &name : names) {
            ViewsTemplateFile *entry = entryOf(name);
            entry->SetOrder(order++);
            Store(name, entry->GetOrder());
        }
    }
    if (custom)
        *custom = isCustom;
    // A view of order 0 is not shown.
    found.erase(std::remove_if(found.begin(), found.end(),
                               [](const auto &entry) { return entry->GetOrder() == 0; }),
                found.end());
    return found;
}

} // namespace kvx
