#include "Corvalin/Project/Actions/ProjectTranslation.h"

#include "Corvalin/Cache/DataCached.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectObject.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XObject.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace kvxtools {

namespace {

/// The classes whose objects (with everything below them) hold no text to translate.
constexpr std::array<int, 6> translationSkippedClasses{
    kvx::ciPosition,   kvx::ciAuthor,     kvx::fciPictureUrl,
    kvx::fciAmountFmt, kvx::fciMoneyFmt, kvx::fciLogFont};

struct TranslationTagOfClass
{
    int classId;
    int tag;
};

/// Texts that are names the program matches, not words to translate.
constexpr std::array translationSkippedFields{
    TranslationTagOfClass{kvx::ciDesignItem, 195}, TranslationTagOfClass{kvx::ciFieldDef, 99},
    TranslationTagOfClass{kvx::ciDrawing, 259},    TranslationTagOfClass{kvx::ciFieldVal, 99},
    TranslationTagOfClass{kvx::ciProfile, 35},
};

/// The fields that hold rich text.
constexpr std::array translationRichFields{
    TranslationTagOfClass{kvx::ciDesignList, 83},
    TranslationTagOfClass{kvx::ciSubTitle, 83},
    TranslationTagOfClass{kvx::ciDrawing, 67},
};

template <std::size_t N>
bool translationPairIn(const std::array<TranslationTagOfClass, N> &pairs, int classId, int tag)
{
    for (const TranslationTagOfClass &pair : pairs) {
        if (pair.classId == classId && pair.tag == tag)
            return true;
    }
    return false;
}

/// One translated text to write back once the walk is over.
struct TranslationWrite
{
    kvx::XPtr<kvx::CDataUnknown> object;
    int tag;
    QString text;
};

class CTranslateAction final : public kvx::XAction
{
public:
    CTranslateAction(kvx::CProject &project, XTranslate &translator)
        : m_project(project)
        , m_translator(translator)
        , m_apply(translator.IsApplyMode())
    {}

    void OnReference(kvx::XObj *) override {}
    void OnLazyValue(kvx::XOnDmnd *) override {}
    const int *GetVersion() override { return nullptr; }
    void OnField(int tag, const void *data, int count) override;
    void OnChild(kvx::XObj *child) override;

    std::vector<TranslationWrite> &Writes() { return m_writes; }

private:
    QString key(int tag) const;
    kvx::CDataUnknown *innermost() const { return m_stack.empty() ? nullptr : m_stack.back(); }
    bool textStyleOf(kvx::CDataUnknown &object, kvx::CTextStyle &style) const;
    kvx::XRichText *richText() const
    {
        kvx::XIFHolder *holder = m_project.GetHolder();
        return holder ? holder->getRichText() : nullptr;
    }

    kvx::CProject &m_project;
    XTranslate &m_translator;
    const bool m_apply;
    std::vector<kvx::CDataUnknown *> m_stack; ///< outermost first; each lives while visited
    std::vector<TranslationWrite> m_writes;
};

void CTranslateAction::OnChild(kvx::XObj *child)
{
    kvx::CDataUnknown *object = child ? child->AsDataUnknown() : nullptr;
    if (!object)
        return;
    const int classId = object->GetClassId();
    for (const int skipped : translationSkippedClasses) {
        if (classId == skipped)
            return;
    }
    if (object->AsCached())
        return;
    m_stack.push_back(object);
    object->WriteFields(*this);
    m_stack.pop_back();
}

QString CTranslateAction::key(int tag) const
{
    // The innermost object with a registration key names the place; the objects below it
    // follow as (class:id) pairs.
    std::size_t first = 0;
    std::int64_t registered = kvx::XObject::noKey;
    for (std::size_t index = m_stack.size(); index-- > 0;) {
        const std::int64_t own = m_stack[index]->GetKey64();
        if (own != kvx::XObject::noKey) {
            registered = own;
            first = index;
            break;
        }
    }
    const auto high = static_cast<std::int32_t>(static_cast<std::uint64_t>(registered) >> 32);
    const auto low = static_cast<std::int32_t>(static_cast<std::uint64_t>(registered));
    // Built by appending: a walk of a large project builds hundreds of thousands of keys.
    QString text;
    text.reserve(16 + 24 * static_cast<qsizetype>(m_stack.size() - first));
    auto pair = [&text](std::int32_t a, std::int32_t b) {
        text += u'(';
        text += QString::number(a);
        text += u':';
        text += QString::number(b);
        text += u')';
    };
    pair(high, low);
    for (std::size_t index = first; index < m_stack.size(); ++index) {
        text += u',';
        pair(m_stack[index]->GetClassId(), m_stack[index]->GetId());
    }
    text += u',';
    text += QString::number(tag);
    text += u'.';
    return text;
}

bool CTranslateAction::textStyleOf(kvx::CDataUnknown &object, kvx::CTextStyle &style) const
{
    kvx::XPropAuto<kvx::CTextStyleProp> read(kvx::CTextStyle::AllMembers);
    kvx::CDataUnknown *holder = &object;
    kvx::XPtr<kvx::CDesignItem> item;
    if (kvx::CDesignList *list = object.AsDesignList()) {
        if (!list->FindItem(kvx::xpTextStyle, &item) || !item)
            return false;
        holder = item.Get();
    }
    if (!holder->GetProp(&read, false))
        return false;
    style = read;
    return true;
}

void CTranslateAction::OnField(int tag, const void *data, int count)
{
    if (tag < 0 || kvx::AttrTypeOf(tag) != kvx::atText || !data || count <= 0)
        return;
    kvx::CDataUnknown *object = innermost();
    const int classId = object ? object->GetClassId() : kvx::ciProject;
    if (translationPairIn(translationSkippedFields, classId, tag))
        return;
    QString text(reinterpret_cast<const QChar *>(data), count);
    QString source;
    kvx::CTextStyle style(kvx::CTextStyle::AllMembers);
    const bool rich = object && translationPairIn(translationRichFields, classId, tag);
    kvx::XRichText *converter = rich ? richText() : nullptr;
    if (rich) {
        source = text;
        QString plain;
        if (converter && textStyleOf(*object, style) && converter->SetRichText(style, source, nullptr) &&
            converter->GetTextAndRelease(plain))
            text = plain;
        else
            converter = nullptr; // offered and written back as it is stored
    }
    if (text.isEmpty())
        return;
    const QString place = key(tag);
    if (!m_translator.Translate(place, source, text) || text.isEmpty()) {
        m_translator.Report(1, QStringLiteral("Ignore \"") + place + u'"');
        return;
    }
    if (!m_apply)
        return;
    if (converter) {
        converter->SetTextW(text, style);
        kvx::CTextStyle built(kvx::CTextStyle::AllMembers);
        converter->GetRichTextAndRelease(built, text);
    }
    m_writes.push_back({kvx::XPtr<kvx::CDataUnknown>(object ? object : &m_project), tag, text});
}

/// The object a translated text goes back to: the object the walk met, or, for a value its
/// holder wrote through an object made for the walk (a value kept in a table), the holder's
/// own value object, made now.
kvx::CDataUnknown *translationTargetOf(kvx::CDataUnknown &met, kvx::XPtr<kvx::XObj> &held)
{
    kvx::CDataUnknown *holder = met.GetHolder();
    if (met.GetClassId() != kvx::ciFieldVal || (met.GetState() & kvx::dsAttached) || !holder)
        return &met;
    kvx::CDataUnknown *own = holder->FindChild(kvx::ciFieldVal, met.GetId(), &held) && held
                                 ? held->AsDataUnknown()
                                 : nullptr;
    return own ? own : &met;
}

} // namespace

void XTranslateProject(kvx::XProject *project, XTranslate *translator)
{
    kvx::CProject *own = kvx::ProjectObject(project);
    if (!own || !translator)
        return;
    CTranslateAction action(*own, *translator);
    own->WriteFields(action);
    if (action.Writes().empty())
        return;
    // The texts go back once the walk is over, so that no object changes while it is being
    // written; all of them are one undo step.
    kvx::CDoingScope step(own);
    for (TranslationWrite &write : action.Writes()) {
        kvx::XPtr<kvx::XObj> held;
        translationTargetOf(*write.object, held)
            ->SetFieldValue(write.tag, write.text.utf16(), static_cast<int>(write.text.size()));
    }
}

} // namespace kvxtools
