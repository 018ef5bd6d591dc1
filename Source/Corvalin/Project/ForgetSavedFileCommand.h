#pragma once

// CForgetSavedFileCommand: the file information forgets the file the project was saved to (the
// hierarchy it names and its author record, CFileInfoSource::ForgetSavedFile) as part of the
// running undo step: undoing the step names them again, redoing it forgets them again. Outside
// a recording step the information only forgets.

#include <cstdint>

namespace kvx {

class CDataUnknown;
class CProject;

class CForgetSavedFileCommand final
{
public:
    explicit CForgetSavedFileCommand(CProject &project)
        : m_project(project)
    {}

    void Execute();

private:
    /// The undo record's action: keeps the mark before and after, and puts either back.
    static std::intptr_t Replay(int code, CDataUnknown *object, std::int32_t context,
                                std::intptr_t data);

    CProject &m_project;
};

} // namespace kvx
