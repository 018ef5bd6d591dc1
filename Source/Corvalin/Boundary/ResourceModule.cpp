#include "Corvalin/Boundary/ResourceModule.h"

#include "Corvalin/Model/EngineStrings.h"

QString getCorvalinResInst()
{
    // The first engine text loads the translation of the user's language, when there is one.
    (void)kvx::EngineString(kvx::etNewChartTitle);
    return QStringLiteral("Corvalin");
}

QString getCorvalinDllInst()
{
    return QStringLiteral("Corvalin");
}
