#pragma once
// The texts of the application's answers to the Search panel (its definition, and its results
// dropped onto a chart), in the main program's table (ClientStrings.h).

#include <QtCore/QString>

#include <cstdint>

namespace kvx {

namespace nmSearchEditText {
/// "Unnamed": the default definition's step, and its name.
inline constexpr std::uint32_t kDefaultName = 49101;
inline constexpr std::uint32_t kAddPersonStep = 49102;      ///< "Add person"
inline constexpr std::uint32_t kModifySearchStep = 201;     ///< "Modify Search panel"
} // namespace nmSearchEditText

/// A text of the search answers in the loaded language.
QString searchEditString(std::uint32_t id);

} // namespace kvx
