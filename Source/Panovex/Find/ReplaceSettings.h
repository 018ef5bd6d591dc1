#pragma once
// ReplaceSettings: the options of the Replace page: the replacement text, whether its More
// part is open, whether a search replaces (replace type 1), the area searched (0 the entire
// chart, 1 the active sub-chart, 2 the selection), the one field replaced in (its definition's
// id; -1 any field), whether blank fields are replaced, and whether the view searched has a
// selection (the Selection area needs one). Leaving the Replace page closes the More part and
// ends replacing; closing the More part ends replacing blank fields; any field ends it too.

#include "Panovex/Find/CommonSettings.h"
#include "Panovex/Find/ResetModePropHandler.h"
#include "Panovex/Find/Binders.h"

#include <memory>

namespace nsFind {

class ReplaceSettings
{
public:
    explicit ReplaceSettings(std::shared_ptr<CommonSettings> common);
    ~ReplaceSettings();
    ReplaceSettings(const ReplaceSettings &) = delete;
    ReplaceSettings &operator=(const ReplaceSettings &) = delete;

    nsProp::Property<QString> ReplaceWith;
    nsProp::Property<bool> ShowMore{false};
    nsProp::Property<EReplaceType> ReplaceType{0};
    nsProp::Property<ESearchArea> SearchArea{1};
    nsProp::Property<int> Field{-1};
    nsProp::Property<int> ReplaceBlank{0};
    /// Whether the view the user works in has boxes selected (1) or none (0).
    nsProp::Property<ESelectionState> SelectionState{0};

private:
    std::shared_ptr<CommonSettings> m_common;
    std::shared_ptr<ResetModePropHandler<bool>> m_closeMore;
    std::shared_ptr<ResetModePropHandler<EReplaceType>> m_endReplacing;
    Utils::Binders m_reactions;
};

} // namespace nsFind
