#pragma once
// The sizes of the printer paper codes that page settings store, as the printers' paper list
// publishes them: codes 1 to 41 and 69 to 118, each in its own orientation (a rotated paper
// is as wide as its upright one is tall). Every other code, and 0 (a custom size), is letter.

#include "Corvalin/Styles/StyleGeometry.h"

namespace kvx {

class CPrinterPaperTable
{
public:
    /// Width and height in inches of the paper of `paperId`; letter (8.5 × 11) for a code
    /// outside the list.
    static CDSize SizeOf(short paperId);
    /// Whether the list holds the code.
    static bool Holds(short paperId);
};

} // namespace kvx
