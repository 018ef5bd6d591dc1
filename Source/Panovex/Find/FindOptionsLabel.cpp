#include "Panovex/Find/FindOptionsLabel.h"

#include "Panovex/Find/FindTexts.h"

namespace nsFind {

QString FindOptionsLabel::Text(int matchCase, int wholeWord)
{
    if (matchCase != 1 && wholeWord != 1)
        return {};
    QString text = FindTexts::Text(FindTexts::kOptionsSelected);
    bool any = false;
    if (matchCase == 1) {
        text += FindTexts::Text(FindTexts::kMatchCaseOption);
        any = true;
    }
    if (wholeWord == 1) {
        if (any)
            text += QStringLiteral(", ");
        text += FindTexts::Text(FindTexts::kWholeWordOption);
    }
    return text;
}

} // namespace nsFind
