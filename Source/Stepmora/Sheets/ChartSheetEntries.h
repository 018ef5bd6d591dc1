#pragma once
// The entry points of the chart and legend sheets, as the other format sheets' (see
// PropSheetEntries.h): each builds its sheet on its own frame, builds the pages, runs it
// modally through the prompter and destroys it on every path. Results: 1 OK, 2 cancelled.

class QWidget;

namespace kvx {

class CStdPropList;
class IPropPreview;
class IXPropEvent;
class XObj;
class XChDrawingLegend;

namespace nmFormatSheets {

/// The "Chart Properties" sheet over `list` (the shown sub-chart's fill and border, shadow and
/// the chart style), whatever `captionId` says, opening at the first page of `pageType` (0:
/// the page last left with OK in a chart sheet). Its changes go to the active sub-chart or
/// to the entire chart (only the entire chart with `masterPage`). `preview` (may be null)
/// hears when the sheet ends.
int DoXChartPropSheetModal(CStdPropList *list, QWidget *parent, unsigned pageType,
                           unsigned captionId, IPropPreview *preview, bool masterPage = false);
/// The "Legend Properties" sheet over `list` (the legend's own box look) and `legend` (the
/// legend's edit copy, whose entries the Legend page changes; none: no Legend page), opening
/// at the Legend page. `hasConditions`: the chart holds conditional formats. `entriesChanged`
/// (may be null) tells whether the user changed the entries.
int DoXLegendProperties(CStdPropList *list, XChDrawingLegend *legend, QWidget *parent,
                        bool hasConditions = false, bool *entriesChanged = nullptr);

/// The sheet of one legend entry over `list`: its key (box look and shadow), "Format Legend
/// Key Properties", or with `text` its text (font, alignment, text shadow), "Format Legend
/// Entry Properties"; no scope panel, the changes going to the list's sink.
int DoXLegendItemPropertiesModal(CStdPropList *list, QWidget *parent, bool text,
                                 unsigned pageType = 0);
/// The key (or with `text` the text) sheet of legend entry `entry` (a legend item) over its own
/// looks; OK hands what changed to `sink`, or without one writes it into the entry itself (for
/// an entry of an edit copy, outside the undo history). Whether OK changed it.
bool FormatLegendEntry(XObj *entry, QWidget *parent, bool text, unsigned pageType = 0,
                       IXPropEvent *sink = nullptr);

} // namespace nmFormatSheets
} // namespace kvx
