#pragma once

// XChSubTitle: one of the seven titles of a sub-chart (its id is the title type, 0 to 6), as
// the chart library reads it: its width, its text style and shadow, and its text as rich or
// plain text.

#include "Smorvale/Model/XPtr.h"

#include <span>

namespace kvx {

class CShadowStyle;
class CSubTitleStyle;
class CTextStyle;
class XVariant;

class XChSubTitle : public virtual XObj
{
public:
    /// The title type.
    virtual int GetId() = 0;
    virtual bool GetSubTitleStyle(CSubTitleStyle &style) = 0;
    /// The text style of the title's formats alone, without the formatting inside the text.
    virtual bool GetBaseTextStyle(CTextStyle &style) = 0;
    virtual bool GetShadowStyle(CShadowStyle &style) = 0;
    /// The base text style merged with the formatting found in the text.
    virtual bool GetTextStyle(CTextStyle &style) = 0;
    /// The text as rich text; with `forSubChart` its auto-text tags are expanded for the
    /// holding sub-chart. The empty text when the title has none.
    virtual void GetRichText(XVariant &out, bool forSubChart) = 0;
    /// The same as plain text.
    virtual void GetPlainText(XVariant &out, bool forSubChart) = 0;
    /// The plain text as a saved document keeps it: the auto-text fields whose codes `kept`
    /// lists as their tags ("&[PageNumber]"), the others as their values for the holding
    /// sub-chart when `forSubChart` is set (else left out). The empty text when the title has
    /// none.
    virtual void GetSaveText(XVariant &out, std::span<const int> kept, bool forSubChart) = 0;
};

} // namespace kvx
