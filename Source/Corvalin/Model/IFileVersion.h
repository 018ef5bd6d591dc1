#pragma once

// IFileVersion: what the project knows of the file it was read from or will be written to, as
// model objects ask it while they read, complete and write themselves.

#include <cstdint>

namespace kvx {

class IFileVersion
{
public:
    /// The file type (the low half of the file-type word, sign-extended).
    virtual int FileType() const = 0;
    /// The template type (the high half of the file-type word for template file types).
    virtual int TemplateType() const = 0;
    /// Date 0 (creation), 1 or 2 into `out`; answers whether it is valid.
    virtual bool GetDate(int which, double &out) const = 0;

protected:
    ~IFileVersion() = default;
};

} // namespace kvx
