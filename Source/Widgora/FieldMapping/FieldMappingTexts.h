#pragma once
// The texts of the field assignment between charts.

#include <QtCore/QString>

#include <cstdint>

namespace kvx::nmFieldMappingText {

inline constexpr std::uint32_t kMapOneField = 5365;
inline constexpr std::uint32_t kIncompatibleTypes = 5366;
/// The caption of the assignment's messages.
inline constexpr std::uint32_t kCaption = 64000;

// The "Map Fields" dialog.
inline constexpr std::uint32_t kMapFieldsCaption = 5417;
inline constexpr std::uint32_t kUnmappedFields = 5405;
inline constexpr std::uint32_t kMapsTo = 5173;
inline constexpr std::uint32_t kProjectField = 5174;
inline constexpr std::uint32_t kDragHint = 5382;
inline constexpr std::uint32_t kDragHintProject = 5051;
inline constexpr std::uint32_t kCopyDependantFields = 5600;
inline constexpr std::uint32_t kRemoveDependantFormulas = 5601;
inline constexpr std::uint32_t kElementsUseField = 5064;
inline constexpr std::uint32_t kClearsChangeList = 5206;
inline constexpr std::uint32_t kBackupNotMade = 70500;
/// The caption of the dialog's questions.
inline constexpr std::uint32_t kMapFieldsQuestionCaption = 67000;

/// The text `id` of the field assignment (named apart from the program's own texts of the
/// "Field Mapping" settings, whose function lives in the same namespace).
QString fieldAssignString(std::uint32_t id);

} // namespace kvx::nmFieldMappingText
