#include "Panovex/Controls/ZTCommandIcons.h"

#include "Panovex/Panels/ZTStaticToolBar.h"

#include <QtCore/QObject>
#include <QtWidgets/QToolButton>

#include <map>

namespace kvx {

namespace {

using CommandIconMap = std::map<std::uint32_t, QIcon>;

std::map<const QObject *, CommandIconMap> &commandIconProfiles()
{
    static std::map<const QObject *, CommandIconMap> profiles;
    return profiles;
}

} // namespace

void CZTCommandIcons::UpdateFromToolBar(QObject *receiver,
                                        const nmZTUI::ToolBar::CZTStaticToolBar &toolbar)
{
    auto &profiles = commandIconProfiles();
    auto [entry, added] = profiles.try_emplace(receiver);
    if (added && receiver != nullptr) {
        QObject::connect(receiver, &QObject::destroyed, [receiver] {
            commandIconProfiles().erase(receiver);
        });
    }
    for (int i = 0; i < toolbar.GetButtonsCount(); ++i) {
        const QToolButton *button = toolbar.GetButton(i);
        const std::uint32_t command = toolbar.GetButtonCommand(i);
        if (button != nullptr && command != 0 && !button->icon().isNull())
            entry->second[command] = button->icon();
    }
}

QIcon CZTCommandIcons::IconOf(const QObject *receiver, std::uint32_t command)
{
    const auto &profiles = commandIconProfiles();
    const auto profile = profiles.find(receiver);
    if (profile == profiles.end())
        return {};
    const auto icon = profile->second.find(command);
    return icon == profile->second.end() ? QIcon() : icon->second;
}

int CZTCommandIcons::IconCount(const QObject *receiver)
{
    const auto &profiles = commandIconProfiles();
    const auto profile = profiles.find(receiver);
    return profile == profiles.end() ? 0 : static_cast<int>(profile->second.size());
}

} // namespace kvx
