#pragma once
// The values of a report definition's elements: required children (a missing one is a
// failure of the read), integers, booleans, and the text and group style contents.

#include "Panovex/Reports/ReportXml.h"

#include <QtCore/QString>

namespace kvx {
class CRepGroupStyle;
class CTextStyle;
} // namespace kvx

namespace Report::XmlValues {

/// The child `name` of `parent`; throws the creator's failure without one.
Xml::Node *Required(Xml::Node *parent, const char *name);
/// The text of `element`; throws past the size limit.
QString Text(Xml::Node *element);
/// The integer value of `element`'s text.
long Integer(Xml::Node *element);
/// The id attribute of `element`; throws without one.
QString RequiredId(Xml::Node *element);
/// A text style's content: the mask and every font value cleared (colour, alignment and word
/// wrap kept), then each child present sets its value and bit.
void ReadTextStyle(Xml::Node *element, kvx::CTextStyle &style);
/// A group style's content: the mask cleared, then each child present sets its value and bit.
void ReadGroupStyle(Xml::Node *element, kvx::CRepGroupStyle &style);

} // namespace Report::XmlValues
