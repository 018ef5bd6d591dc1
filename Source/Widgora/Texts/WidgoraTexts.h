#pragma once
// The texts of the common controls library, registered under the library's name ("Widgora")
// when the library loads. They answer in English, or in the language of the translation the
// library's entry loaded (Module/WidgoraModule.h).

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmWidgoraText {

/// The name the library's texts are kept under.
inline constexpr const char *kLibrary = "Widgora";

/// The name a new field without a name is given (numbered when taken).
inline constexpr std::uint32_t kUnnamedField = 45000;

/// A text of the library in the loaded language; empty for an id it does not have.
QString widgoraString(std::uint32_t id);

} // namespace kvx::nmWidgoraText
