#pragma once
// The options label of the find pages: "Option(s) Selected:   " followed by "Match Case"
// and "Whole word only" as they are on; empty when neither is.

#include <QtCore/QString>

namespace nsFind {

struct FindOptionsLabel
{
    static QString Text(int matchCase, int wholeWord);
};

} // namespace nsFind
