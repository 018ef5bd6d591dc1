#pragma once
// The clipboard and drag formats of the system, as the shell names them: the registry lies
// with the view and panel library (Panovex/Transfer/ClipboardRegistry.h), where its panels'
// formats are registered too.

#include "Panovex/Transfer/ClipboardRegistry.h"
