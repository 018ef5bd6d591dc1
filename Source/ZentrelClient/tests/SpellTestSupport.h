#pragma once
// What the spelling tests share: options given as a list, a checker that records what the
// view's agent hands it and writes the corrections a rule gives (as a checker does when the
// user accepts its suggestions), and a title given to a sub-chart.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "ModelTestSupport.h"
#include "Corvalin/SubCharts/XChSubTitle.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/RichText/SpellCheckFaces.h"
#include "ZentrelClient/Model/ZTModel.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace kvx::test::spelling {

class COptions final : public ISpellInfo
{
public:
    COptions(std::vector<std::int32_t> fields, bool textObjects, int scope)
        : m_fields(std::move(fields))
        , m_textObjects(textObjects)
        , m_scope(scope)
    {}
    bool IsFieldSelected(std::int32_t id) override
    {
        return std::ranges::find(m_fields, id) != m_fields.end();
    }
    bool IsCheckTextObjects() override { return m_textObjects; }
    int GetScope() override { return m_scope; }

private:
    std::vector<std::int32_t> m_fields;
    bool m_textObjects;
    int m_scope;
};

/// One text the agent handed out.
struct SHanded
{
    XObj *object = nullptr;
    QString text;
    std::unique_ptr<CSpellTextStyle> style;
    bool textObject = false;
    /// The position of a field's text, read when it was handed out (a field may be a
    /// stand-in that goes once given back); null for a text object.
    XObj *position = nullptr;
    /// The id of the field; -1 for a text object.
    int fieldId = -1;
};

class CRecordingChecker final : public ISpellChecker, public ISpellSink
{
public:
    /// What a text becomes; none: the text is left.
    using Rule = std::function<std::optional<QString>(const SHanded &)>;

    CRecordingChecker(ISpellAgent &agent, ISpellInfo &options, Rule rule = {})
        : m_agent(agent)
        , m_options(options)
        , m_rule(std::move(rule))
    {}
    void AddText(XObj *object, const QString &plainText, std::unique_ptr<CSpellTextStyle> style,
                 bool textObject) override
    {
        SHanded text{object, plainText, std::move(style), textObject};
        if (auto *field = dynamic_cast<XChField *>(object)) {
            XPtr<XChPosition> position;
            if (field->GetPosition(&position))
                text.position = static_cast<XObj *>(position.Get());
            text.fieldId = field->GetId();
        }
        handed.push_back(std::move(text));
    }
    void Run() override
    {
        ++runs;
        handed.clear();
        m_agent.EnumTexts(this, &m_options);
        for (const SHanded &text : handed)
            if (m_rule)
                if (std::optional<QString> corrected = m_rule(text))
                    written.push_back(
                        m_agent.ReplaceText(text.object, *corrected, 0, text.style.get()));
        for (const SHanded &text : handed)
            m_agent.ReleaseObject(text.object);
    }
    void Release() override { ++releases; }

    std::vector<SHanded> handed;
    std::vector<bool> written;
    int runs = 0;
    int releases = 0;

private:
    ISpellAgent &m_agent;
    ISpellInfo &m_options;
    Rule m_rule;
};

/// The first title the new chart gave `subChart`, its text made `text` as the title's editor
/// writes it (one step of the model, then forgotten: the chart is where the user starts).
inline XPtr<XObj> giveTitle(CZTModel &model, CProject &project, XChSubChart *subChart,
                            const QString &text)
{
    for (int slot = 0; slot < 7; ++slot) {
        XPtr<XObj> title;
        if (!subChart->GetTitle(slot, &title) || !title)
            continue;
        XVariant value;
        value.SetText(text);
        if (!model.ChangeContents(value, title.Get(), 0, nullptr))
            return {};
        project.ClearHistory(true, true);
        return title;
    }
    return {};
}

/// The plain text of a title.
inline QString titleText(XObj *title)
{
    XVariant plain;
    if (auto *typed = dynamic_cast<XChSubTitle *>(title))
        typed->GetPlainText(plain, true);
    return plain.GetText();
}

} // namespace kvx::test::spelling
