#pragma once
// ReplaceSettings: the options of the Replace page: the replacement text, whether its More
// part is open, whether a search replaces (replace type 1), the area searched (0 the entire
// chart, 1 the active sub-chart, 2 the selection), the one field replaced in (its definition's
// id; -1 any field), whether blank fields are replaced, and whether the view searched has a
// selection (the Selection area needs one). Leaving the Replace page closes the
// More part and ends replacing; closing the More part ends replacing blank fields; any field
// ends it too.

#include "Panovex/Find/CommonSettings.h"

namespace nsFind {

class ReplaceSettings
{
public:
    explicit ReplaceSettings(CommonSettings &common)
    {
        m_links.Add(
            common.FindMode,
            [this](const int &mode) {
                if (mode != 2) {
                    ShowMore.Set(false);
                    ReplaceType.Set(0);
                }
            },
            false);
        m_links.Add(ShowMore, [this](const bool &open) {
            if (!open)
                ReplaceBlank.Set(0);
        });
        m_links.Add(Field, [this](const int &field) {
            if (field < 0)
                ReplaceBlank.Set(0);
        });
    }

    CFindProp<QString> ReplaceWith;
    CFindProp<bool> ShowMore{false};
    CFindProp<int> ReplaceType{0};
    CFindProp<int> SearchArea{1};
    CFindProp<int> Field{-1};
    CFindProp<int> ReplaceBlank{0};
    /// Whether the view the user works in has boxes selected (1) or none (0).
    CFindProp<int> SelectionState{0};

private:
    CFindPropLinks m_links; // last: the reactions end before the properties go
};

} // namespace nsFind
