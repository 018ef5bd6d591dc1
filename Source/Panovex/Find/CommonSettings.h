#pragma once
// CommonSettings: the find options every page, search and chart shares: the page shown (1
// Find, 2 Replace, 4 Advanced Find; bits of the pages offered in UiFlags), whether the find
// window shows, its caption, the text to find, whether a search selects every match (search
// type 0) or goes to the next one (1), the match-case and whole-word options (1 on), the find
// settings of the chart the user works in, the last replacement inside a field's text (the
// later matches of that field move with it) and the texts searched for. Every value is a
// property with the standard checker: only a change is told.

#include "Panovex/Find/FindEnums.h"
#include "Panovex/Find/FindsHistories.h"
#include "Panovex/Find/Property.h"

#include <QtCore/QString>

#include <memory>

namespace nsFind {

class EditFieldCorrector;
class FindInfoSettings;

class CommonSettings
{
public:
    nsProp::Property<bool> ShowUI{false};
    nsProp::Property<EFindMode> FindMode{0};
    nsProp::Property<ESearchType> SearchType{1};
    nsProp::Property<QString> FindWhat;
    nsProp::Property<QString> Title;
    nsProp::Property<int> MatchCase{0};
    nsProp::Property<int> WholeWord{0};
    nsProp::Property<unsigned> UiFlags{0u};
    nsProp::Property<std::shared_ptr<nsFind::FindInfoSettings>> FindInfoSettings;
    nsProp::Property<std::shared_ptr<nsFind::EditFieldCorrector>> EditFieldCorrector;
    nsProp::Property<std::shared_ptr<nsFind::FindsHistories>> FindsHistories{
        std::make_shared<nsFind::FindsHistories>()};
};

} // namespace nsFind
