#pragma once
// The messages of the holders of named edit copies: a name left empty, a name another item
// has, a directory with no field to show, and the question before a predefined report's
// fields without partner are dropped from its copy.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmHolderText {

inline constexpr std::uint32_t kEnterGroupName = 69000;
inline constexpr std::uint32_t kGroupNameTaken = 69001;     ///< one "%s"
inline constexpr std::uint32_t kEnterDirectoryName = 69002;
inline constexpr std::uint32_t kDirectoryNameTaken = 69003; ///< one "%s"
inline constexpr std::uint32_t kEnterReportName = 69004;
inline constexpr std::uint32_t kReportNameTaken = 69005;    ///< one "%s"
inline constexpr std::uint32_t kNoDirectoryFields = 69006;
inline constexpr std::uint32_t kUnmappedReportFields = 69007;

/// A text of the holders in the loaded language.
QString holderString(std::uint32_t id);
/// Text `id` with its "%s" replaced by `name`.
QString holderString(std::uint32_t id, const QString &name);

} // namespace kvx::nmHolderText
