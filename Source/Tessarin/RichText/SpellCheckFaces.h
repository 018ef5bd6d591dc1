#pragma once

// The faces between a chart view and a spelling checker. The view's agent (ISpellAgent) hands
// the checker's sink (ISpellSink) every text to check, writes each correction back and
// releases the objects it handed out; the options (ISpellInfo) say which fields are checked,
// whether the sub-chart's own texts (its titles and drawings) are, and over what part of the
// chart. A checker (ISpellChecker) is made for one agent and one set of options, runs once,
// synchronously on the user-interface thread, and is released.

#include "Tessarin/RichText/RichHelper.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace kvx {

class XObj;

/// The style of a text handed to the sink: the text's style, its rich-text runs and the page
/// it belongs to (kMasterPage for a text of the master page, 0 for the chart's).
struct CSpellTextStyle
{
    static constexpr int kMasterPage = 2;

    CTextStyle style{0};
    std::vector<CRichRange> ranges;
    int page = 0;
};

class ISpellInfo
{
public:
    /// What a check covers.
    enum EScope : int {
        kEntireChart = 0,
        kActiveSubChart = 1,
        kSelection = 2,
    };
    /// Whether the field of that id is checked.
    virtual bool IsFieldSelected(std::int32_t fieldId) = 0;
    /// Whether the sub-chart's own texts (titles and drawings) are checked.
    virtual bool IsCheckTextObjects() = 0;
    /// EScope.
    virtual int GetScope() = 0;

protected:
    ~ISpellInfo() = default;
};

class ISpellSink
{
public:
    /// One text to check: `object` carries one reference for the sink, which gives it back
    /// through the agent's ReleaseObject; `style` is the sink's (none for a field of a box);
    /// `textObject` is true for a title or a drawing, false for a field of a box.
    virtual void AddText(XObj *object, const QString &plainText,
                         std::unique_ptr<CSpellTextStyle> style, bool textObject) = 0;

protected:
    ~ISpellSink() = default;
};

class ISpellAgent
{
public:
    /// Hands every text that `options` ask for to `sink`.
    virtual void EnumTexts(ISpellSink *sink, ISpellInfo *options) = 0;
    /// Writes `plainText` back into `object` as one undo step (`extra` is not used); `style`
    /// is what the sink was given with the text (none for a field). False when nothing was
    /// written (the field refused the text, the chart may not be changed).
    virtual bool ReplaceText(XObj *object, const QString &plainText, long extra,
                             const CSpellTextStyle *style) = 0;
    /// Gives back one reference of an object the agent handed out.
    virtual void ReleaseObject(XObj *object) = 0;

protected:
    ~ISpellAgent() = default;
};

class ISpellChecker
{
public:
    /// Checks every text the agent hands out, writing the corrections the user accepts.
    virtual void Run() = 0;
    /// Frees the checker.
    virtual void Release() = 0;

protected:
    ~ISpellChecker() = default;
};

} // namespace kvx
