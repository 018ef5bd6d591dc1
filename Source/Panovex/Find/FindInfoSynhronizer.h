#pragma once
// nsFind::Utils::FindInfoSynhronizer: makes one chart's find settings follow those of the
// chart the user works in: whenever the current settings change, the followers made for the
// former ones go, and unless the new ones are none or the served settings themselves, the
// served field, each row's field (by name), the And/Or of rows two to four, each row's
// contents and comparison follow the current settings' from then on.

#include "Panovex/Find/BaseDelegate.h"

#include <memory>
#include <vector>

namespace nsFind {

class FindInfoSettings;

namespace Utils {

class FindInfoSynhronizer final : public BaseDelegate<std::shared_ptr<FindInfoSettings>>
{
public:
    using CurrentProp = nsProp::Property<std::shared_ptr<FindInfoSettings>>;

    FindInfoSynhronizer(CurrentProp *current, FindInfoSettings *served);
    ~FindInfoSynhronizer() override;

    bool OnChanging(const std::shared_ptr<FindInfoSettings> &,
                    const std::shared_ptr<FindInfoSettings> &newValue) override;
    /// How many followers are connected now.
    std::size_t FollowerCount() const;

private:
    void follow(FindInfoSettings *active);
    void release();

    FindInfoSettings *m_served;
    std::vector<std::shared_ptr<void>> m_fieldFollowers;
    std::vector<std::shared_ptr<void>> m_operationFollowers;
    std::vector<std::shared_ptr<void>> m_valueFollowers;
    std::vector<std::shared_ptr<void>> m_conditionFollowers;
};

} // namespace Utils
} // namespace nsFind
