#pragma once
// Locale-aware parsers for numbers typed by users or found in imported data: plain
// amounts, currency amounts and percentages. A parser is set up once (from a locale id
// or from explicit separators, sign and symbol) and then turns a UTF-16 text into a
// double and a result code telling whether the text was a number and how it was
// written. Parsers hold their settings by value: a copy parses exactly as its source.
// Each kind has a header of its own; this one gives them all.

#include "ZTAmountParser.h"
#include "ZTMoneyParser.h"
#include "ZTParserBase.h"
#include "ZTPercentParser.h"
