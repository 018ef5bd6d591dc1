#pragma once
// The 100,000-box organisation of the host-format benchmarks, made once for the program with
// the chart library's host services as its project's holder, so that every field formats its
// values through the host. Shared by the case files of this program.

#include "../Support/GeneratedOrganisation.h"
#include "Tessarin/Outputs/ZTHostHolder.h"

#include <memory>

namespace kvx::bench {

constexpr int hostFormatBoxes = 100000;

struct HostFormatOrganisation
{
    CZTHostHolder host;
    std::unique_ptr<GeneratedOrganisation> organisation;

    HostFormatOrganisation()
    {
        host.getLocaleInfo()->initInstance(nullptr, true);
        organisation = std::make_unique<GeneratedOrganisation>(
            hostFormatBoxes, true, test::COrgGenerator::EShape::Organisation, &host);
    }
    ~HostFormatOrganisation()
    {
        organisation.reset();
        host.getLocaleInfo()->exitInstance();
    }
};

/// The program's organisation (made at the first call).
inline HostFormatOrganisation &hostFormatOrganisation()
{
    static HostFormatOrganisation made;
    return made;
}

} // namespace kvx::bench
