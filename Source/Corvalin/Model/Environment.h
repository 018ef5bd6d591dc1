#pragma once

// XEnvironment: what the host tells a project, when the project is made, about the place it
// runs in. The project's format cache takes the values of its default formats from it (the
// page of a sub-chart, the number and money formats).

#include <cstdint>

class QString;

namespace kvx {

class XEnvironment
{
public:
    virtual ~XEnvironment() = default;

    /// The text of a locale item for the user's locale, by Windows locale item code (0x0E the
    /// decimal separator, 0x0D the measurement system, ...); false when the host does not know
    /// the item.
    virtual bool LocaleInfo(QString &out, std::uint32_t item) const = 0;
};

/// The environment of a project on this machine: the locale of the user running the program
/// (as the platform's locale layer answers it for the user's default locale).
class CUserLocaleEnvironment final : public XEnvironment
{
public:
    bool LocaleInfo(QString &out, std::uint32_t item) const override;
};

} // namespace kvx
