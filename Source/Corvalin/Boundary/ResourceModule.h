#pragma once

// Where the engine's resources come from (stands for the satellite resource library and the
// engine's own module handle). Every string resource of the engine lives in its own string
// table, "Corvalin", in English, with other languages from its translation file; the table's
// name is the handle both functions answer. Asking loads the current language's translation
// once.

#include <QtCore/QString>

QString getCorvalinResInst();
QString getCorvalinDllInst();
