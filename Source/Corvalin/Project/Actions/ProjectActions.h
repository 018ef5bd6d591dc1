#pragma once

// The project's actions over every object it holds: clearing marks before a copy of marked
// objects, embedding pictures and deleting comment drawings before a save, replacing font
// faces for publishing, and merging equal formats after a load and before a save.

#include <cstdint>

namespace kvx {

class CProject;
class IFontReplacer;
struct CEmbedSettings;
enum class EEmbedResult;

/// Clears the mark of every object but the project's own.
void UnmarkAll(CProject &project);
/// Makes every picture the chart refers to part of it, waiting for web pictures at most the
/// settings' limit; pictures that did not arrive stay links and the answer says so.
EEmbedResult EmbedAllPictures(CProject &project, const CEmbedSettings &settings);
/// Replaces font faces and the fonts of rich texts through `replacer`, as one step.
void ReplaceToWebFonts(CProject &project, IFontReplacer *replacer);
/// Merges equal text formats, fonts, money and amount formats for the file `version`.
void CacheAllFmt(CProject &project, std::int32_t version);
/// Deletes every comment drawing of every chart with one command; none: no command.
void DeleteDrawingsOfType7(CProject &project);

} // namespace kvx
