#pragma once

// CZTPrintPaper: what a chart view's print loop asks of the paper and the machine, apart from
// any view (ZTPrintPaper.cpp): the size of a printer paper code, the floating-point
// environment put back after a printer driver, and the page a page source was laid out for.

#include "Corvalin/Styles/StyleGeometry.h"

class QPrinter;

namespace kvx {

class CZTPrintElem;

class CZTPrintPaper
{
public:
    CZTPrintPaper() = delete;

    /// Width and height (inches) of the paper of a printer paper code; letter for a code
    /// without a published size.
    static CDSize GetPrinterPageSize(short paperId);
    /// Puts the floating-point environment back to its default (rounding to nearest, every
    /// exception masked): printer drivers may leave it changed.
    static void Reset87();
    /// Without a printer: gives `printer` the page `element` was laid out for (its paper,
    /// orientation and minimum margins). False when it has none.
    static bool PlaceOnLayoutPaper(QPrinter &printer, CZTPrintElem *element);
};

} // namespace kvx
