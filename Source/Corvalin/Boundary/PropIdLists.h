#pragma once

// Which property kinds belong to which kind of model object, for property sheets, pickers and
// edit copies. Each list function writes a pointer to a list of property ids that the engine
// keeps for as long as it is loaded and answers their number; for a selector it does not know
// it writes null and answers 0. The lists of projects, sub-charts, auxiliary lines, drawings,
// positions and fields live with their objects.

extern "C" {

/// The field categories -1 and 1 to 13.
int XGetFieldCtgListIds(const int **ids);
/// By field category; -1 the project's own kinds.
int XGetFieldCtgPropIds(const int **ids, int category);
/// By field schema: the kinds of the schema's category.
int XGetFieldDefPropIds(const int **ids, int schema);
/// The drawing types -1 and 1 to 8.
int XGetDrawingListIds(const int **ids);
/// Legend part 0 only.
int XGetLegendPropIds(const int **ids, int part);
/// Table parts -1 (the table), 0, 1 and 2.
int XGetTablePropIds(const int **ids, int part);
int XGetDesignPropIds(const int **ids, int ignored);
/// The design-item style and the item's own kind; the same list for the same id every time.
int XGetDesignItemPropIds(const int **ids, int designItemId);
int XGetExpGroupPropIds(const int **ids, int ignored);
/// By data type (a field schema's low byte decides; a picture is 5); -1 the profile itself.
int XGetProfilePropIds(const int **ids, int dataType);
int XGetIndexPropIds(const int **ids, int ignored);
int XGetIndexItemPropIds(const int **ids, int dataType);
int XGetFieldValPropIds(const int **ids, int ignored);
int XGetGroupPropIds(const int **ids, int ignored);
int XGetConnectorPropIds(const int **ids, int ignored);
int XGetChartPropIds(const int **ids, int ignored);
int XGetBoxLayoutPropIds(const int **ids, int ignored);
/// Item kind 1 has a text; the others do not.
int XGetLSItemPropIds(const int **ids, int itemKind);
int XGetLSLinePropIds(const int **ids, int ignored);
int XGetRepSummaryPropIds(const int **ids, int ignored);
/// Item kinds 0 and 2 only.
int XGetRepItemPropIds(const int **ids, int itemKind);
int XGetReportPropIds(const int **ids, int ignored);
int XGetSummaryItemPropIds(const int **ids, int ignored);

} // extern "C"
