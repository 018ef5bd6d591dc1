#pragma once

// What a sub-chart and its titles share: the project's design mode, the chart's sub-chart
// design (one entry for the sub-chart itself under key -1, one per title type under keys 0 to
// 6) and the shared formats they refer to.

#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XPtr.h"

#include <cstdint>

namespace kvx {

class CDataUnknown;
class IDocumentState;

namespace sub_chart_support {

/// The document mode in which sub-charts and titles read and write the chart's design.
constexpr int designMode = 2;
/// The key of the sub-chart's own entry in the chart's sub-chart design.
constexpr int ownDesignKey = -1;

/// True while `object`'s project is in design mode.
bool InDesignMode(CDataUnknown *object);
/// True while `object`'s project replays undo or redo (tracked changes replay through the
/// same path): the replay restores
/// the recorded state itself, so defaults and dependent objects are left alone.
bool IsReplaying(CDataUnknown *object);

/// The chart's sub-chart design entry of `key`; null when there is none.
XPtr<CDataUnknown> DesignEntryOf(CDataUnknown *chart, int key);
/// The chart's sub-chart design item of `kind` under `key`; null when the chart has no
/// design, no entry of that key or no item of that kind.
XPtr<CDataUnknown> DesignItemOf(CDataUnknown *chart, int key, EXProperty kind);

/// Sets the project's document mode for the life of the scope and puts the previous one back.
class CDocumentModeScope
{
public:
    CDocumentModeScope(CDataUnknown *object, int mode);
    ~CDocumentModeScope();
    CDocumentModeScope(const CDocumentModeScope &) = delete;
    CDocumentModeScope &operator=(const CDocumentModeScope &) = delete;

private:
    IDocumentState *m_document = nullptr;
    int m_previous = 0;
};

/// The shared format object of that class and id in `object`'s project; null when none.
XPtr<CDataUnknown> ResolveFormat(CDataUnknown *object, int classId, std::int32_t id);
/// Applies a stored reference record: the format of (classId, id given by `data`) replaces
/// `member` when it differs, the change recorded for undo on `owner`. Answers whether it
/// changed; an id naming no such format sets no reference.
bool ChangeFormatReference(CDataUnknown *owner, int tag, int classId, const void *data,
                           XPtr<CDataUnknown> &member);
/// Fills `property` from a shared format for the members it asks for; answers the members
/// the format filled (0 for a null format).
std::int32_t FillFromFormat(CDataUnknown *format, XProperty *property);
/// A property of `kind` holding the kind's defaults: the design item of (chart, key) when it
/// answers, otherwise the engine's design defaults. Null when the kind cannot be made.
XPtr<XProperty> DefaultsOf(CDataUnknown *chart, int key, EXProperty kind, std::int32_t members);
/// The shared format of `classId` made from `property`; null when it cannot be had.
XPtr<CDataUnknown> InternedFormat(CDataUnknown *object, XProperty &property, int classId);

} // namespace sub_chart_support
} // namespace kvx
