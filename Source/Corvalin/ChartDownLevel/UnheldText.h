#pragma once

// ZTX::EUnheldText: objects whose names or values hold characters that the code page of the
// document being written cannot hold (an XML chart document keeps them as bytes in one code
// page, that of its most common text character set), so they would come back changed. It
// lists the objects, in the order the check met them, so that the user learns of them before
// the save; it cannot be solved and refuses the save.

#include "Corvalin/Boundary/SaveError.h"
#include "Smorvale/Model/XPtr.h"

#include <vector>

namespace ZTX {

class EUnheldText final : public CSaveError
{
public:
    static constexpr int kind = 146;

    explicit EUnheldText(kvx::XProject *project)
        : CSaveError(project, kind)
    {}

    void AddObject(kvx::XObj *object) { m_objects.emplace_back(object); }
    const std::vector<kvx::XPtr<kvx::XObj>> &Objects() const { return m_objects; }

private:
    ~EUnheldText() override = default;

    std::vector<kvx::XPtr<kvx::XObj>> m_objects;
};

} // namespace ZTX
