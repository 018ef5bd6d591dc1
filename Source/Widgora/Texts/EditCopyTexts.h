#pragma once
// The texts of the named edit copies and their holders: the copy-name pattern, the patterns of
// new names, the name of a new text entry and the questions asked before a deletion.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmEditCopyText {

inline constexpr std::uint32_t kCopyName = 63000;       ///< "Copy(%d) of %s"
inline constexpr std::uint32_t kGroupName = 63001;      ///< "Group%d"
inline constexpr std::uint32_t kDirectoryName = 63002;  ///< "Directory%d"
inline constexpr std::uint32_t kReportName = 63003;     ///< "Report%d"
inline constexpr std::uint32_t kProfileName = 63004;    ///< "Profile%d"
inline constexpr std::uint32_t kTextEntry = 63005;      ///< a profile or directory entry without field
inline constexpr std::uint32_t kDeleteDirectory = 63006;
inline constexpr std::uint32_t kDeleteGroup = 63007;
inline constexpr std::uint32_t kDeleteReport = 63008;
inline constexpr std::uint32_t kDeleteProfile = 63009;

/// A text of the edit copies in the loaded language.
QString editCopyString(std::uint32_t id);

} // namespace kvx::nmEditCopyText
