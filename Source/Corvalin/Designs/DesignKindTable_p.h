#pragma once

// The parts of the design-kind table, each filled by the source that handles those kinds.

#include "Corvalin/Designs/DesignKinds.h"

#include <map>

namespace kvx::design_kind_table {

using KindTable = std::map<int, TDesignKindHandlers>;

/// Kinds kept as shared formats (boxes, shadows, lines, texts, pictures, value formats,
/// spacing) and the kinds whose backgrounds are kept as shared formats.
void AddFormatKinds(KindTable &table);
/// Kinds whose values travel as plain records.
void AddPlainKinds(KindTable &table);
/// Kinds without records of their own.
void AddUnrecordedKinds(KindTable &table);
/// The picture style, kept as a picture format.
void AddPictureKind(KindTable &table);
/// The project's own style.
void AddProjectKind(KindTable &table);
/// The field value style.
void AddFieldValueKind(KindTable &table);
/// The profile and profile item styles.
void AddProfileKinds(KindTable &table);
/// The position layout and the version-6 position style.
void AddLayoutKinds(KindTable &table);

/// Init of a kind that only makes its property.
void InitPlainly(CDesignItem &item, EXProperty kind);
/// Operations of a kind that has no records of its own.
void SetNothing(CDesignItem &item, XProperty &given);
void WriteNothing(CDesignItem &item, XAction &writer, std::int32_t version);
int ReadNothing(CDesignItem &item, int tag, const void *data, int count);

} // namespace kvx::design_kind_table
