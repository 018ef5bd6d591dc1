#pragma once
// CProtectedException: thrown by the chart model's reading of a protected chart file that was
// not unlocked. It is a user exception: the document's open reports nothing for it and fails
// silently (the user already answered the password prompt).

#include <exception>

namespace kvx {

class CProtectedException : public std::exception
{
public:
    const char *what() const noexcept override { return "protected chart file not unlocked"; }
};

} // namespace kvx
