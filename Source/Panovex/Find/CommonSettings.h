#pragma once
// CommonSettings: the find options every page, search and chart shares: the page shown (1
// Find, 2 Replace, 4 Advanced Find; bits of the pages offered in UiFlags), whether the find
// window shows, its caption, the text to find, whether a search selects every match (search
// type 0) or goes to the next one (1), and the match-case and whole-word options (1 on).

#include "Panovex/Find/FindProp.h"

#include <QtCore/QString>

namespace nsFind {

class CommonSettings
{
public:
    CFindProp<bool> ShowUI{false};
    CFindProp<int> FindMode{0};
    CFindProp<int> SearchType{1};
    CFindProp<QString> FindWhat;
    CFindProp<QString> Title;
    CFindProp<int> MatchCase{0};
    CFindProp<int> WholeWord{0};
    CFindProp<unsigned> UiFlags{0u};
};

} // namespace nsFind
