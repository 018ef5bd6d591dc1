#pragma once

// ZTX::CSaveError: the base of every save error of the chart writers. It keeps the project
// that was checked and its kind, and cannot solve itself: a kind that can be solved derives
// and gives its own Solve.

#include "Corvalin/Boundary/XSaveError.h"
#include "Smorvale/Model/XPtr.h"

namespace kvx {
class XProject;
}

namespace ZTX {

class CSaveError : public kvx::XSaveError, public kvx::CObj
{
public:
    CSaveError(kvx::XProject *project, int kind);
    CSaveError(const CSaveError &) = delete;
    CSaveError &operator=(const CSaveError &) = delete;

    int GetKind() override;
    /// Answers false whatever it is given: the save is refused.
    bool Solve(int answer, std::span<const double> values) override;

    /// The project that was checked.
    kvx::XProject *Target() const { return m_target.Get(); }

protected:
    ~CSaveError() override;

private:
    kvx::XPtr<kvx::XProject> m_target;
    int m_kind;
};

} // namespace ZTX
