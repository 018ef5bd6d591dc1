#pragma once
// Fits the rectangle of a text drawing (a free text, a label or a date) to its text after the
// text was edited: its left and top stay, its width and height become what the text needs at
// the screen's resolution, in one undoable step through the project's command operation.

namespace kvx {

class XChSubChart;
class XObj;

/// Fits `drawing` to its text; `subChart` may be none. False, and the drawing unchanged, for
/// no drawing or no project, a drawing of another kind, an empty text or a zero measured size.
bool CorrectFreeTextSize(XObj *drawing, XChSubChart *subChart);

} // namespace kvx
