#pragma once

// ZTX::EFieldDefLimit: the project has no field definition, or more than the 29 the version
// 4.1 layout holds. Solved with the answer -1 it deletes the 30th definition and those after
// it, and gives a project left without any the two definitions of a new project ("Name" and
// "Title"); with any other answer, the answer is the id of one definition to delete. Either
// way it succeeds exactly when 1 to 29 definitions remain.

#include "Corvalin/Boundary/SaveError.h"

#include <cstdint>

namespace ZTX {

class EFieldDefLimit final : public CSaveError
{
public:
    static constexpr int kind = 142;

    explicit EFieldDefLimit(kvx::XProject *project)
        : CSaveError(project, kind)
    {}

    bool Solve(int answer, std::span<const double> values) override;

    /// Whether `count` field definitions fit the layout.
    static bool Holds(std::size_t count);

private:
    ~EFieldDefLimit() override = default;
    void addDefaultDefinition(std::int32_t schema, std::int32_t second, unsigned nameTextId);
};

} // namespace ZTX
