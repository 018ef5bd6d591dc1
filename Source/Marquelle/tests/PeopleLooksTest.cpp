// Every value a person writes names the text look its field shows in that box: two boxes name
// the same look exactly when the model shows their fields alike. A field with a look of its
// own, and one that conditional formatting gives a look in some boxes only, are written with
// their box's look, never with that of another box of the same design.
#include "OrganisationSupport.h"
#include "ZtmlTestSupport.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/FieldConditions.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace PeopleLooksTest {

using namespace ZTML::test;
using kvx::test::COrgFields;

class RuleToken final : public kvx::CObj
{};

/// Rules that make the texts of the chosen boxes bold, installed while they live.
class BoldInSomeBoxes final : public kvx::XFieldConditions
{
public:
    BoldInSomeBoxes()
    {
        token.Assign(new RuleToken);
        kvx::SetFieldConditions(this);
    }
    ~BoldInSomeBoxes() { kvx::SetFieldConditions(nullptr); }
    BoldInSomeBoxes(const BoldInSomeBoxes &) = delete;
    BoldInSomeBoxes &operator=(const BoldInSomeBoxes &) = delete;

    int DoConditions(kvx::XProperty *property, kvx::XChPosition *box, kvx::XObj *, long) override
    {
        auto *text = dynamic_cast<kvx::CTextStyle *>(property);
        if (!text || !bold.count(kvx::CPosition::Of(box)))
            return 0;
        text->m_font.lfWeight = 700;
        property->SetMembers(property->GetMembers() | kvx::CTextStyle::mWeight);
        return kvx::CTextStyle::mWeight;
    }
    bool IsEmpty(kvx::XObj *) override { return false; }
    bool GetChartRules(kvx::XObj *, kvx::XPtr<kvx::XObj> *out) override
    {
        *out = kvx::XPtr<kvx::XObj>(token.Get());
        return true;
    }
    bool GetFieldRules(kvx::XObj *, int, kvx::XPtr<kvx::XObj> *out) override
    {
        out->Release();
        return false;
    }

    kvx::XPtr<RuleToken> token;
    std::set<kvx::CPosition *> bold;
};

/// The look the model shows for field `id` of `box`.
struct ShownLook
{
    kvx::CTextStyle text{kvx::CTextStyle::AllMembers};
    kvx::CShadowStyle shadow{kvx::CShadowStyle::AllMembers};

    bool operator==(const ShownLook &other) const
    {
        return text.EqualMembers(other.text) && shadow.EqualMembers(other.shadow);
    }
};

ShownLook shownLook(kvx::CPosition &box, int id)
{
    ShownLook look;
    kvx::XPtr<kvx::XObj> held;
    auto *field = box.FindField(id, &held) ? dynamic_cast<kvx::XChField *>(held.Get()) : nullptr;
    if (field) {
        field->GetTextStyle(look.text, true);
        field->GetShadowStyle(look.shadow, true);
    }
    return look;
}

/// The place of `definition` among the project's fields, the order every person writes them in.
int placeOf(kvx::CProject &project, kvx::CFieldDef *definition)
{
    kvx::XPtr<kvx::XIterator> each;
    project.GetFieldDefs(&each);
    kvx::XPtr<kvx::XObj> next;
    for (int place = 0; each && each->Next(next) && next; ++place) {
        auto *known = dynamic_cast<kvx::CFieldDef *>(next.Get());
        if (known && known->GetId() == definition->GetId())
            return place;
    }
    return -1;
}

/// The valueInfoRef of the value at `place` of every person, in the people's order.
std::vector<QString> writtenLooks(const QByteArray &document, int place)
{
    std::vector<QString> out;
    const QString text = QString::fromLatin1(document);
    static const QRegularExpression person(QStringLiteral("<ztml:person [^>]*>(.*?)</ztml:person>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression value(QStringLiteral("<ztml:field(?:Text|Photo)Value ([^>]*)>"));
    static const QRegularExpression look(QStringLiteral("valueInfoRef=\"([^\"]*)\""));
    for (auto people = person.globalMatch(text); people.hasNext();) {
        const QString values = people.next().captured(1);
        int at = 0;
        QString found;
        for (auto each = value.globalMatch(values); each.hasNext(); ++at) {
            const QString attributes = each.next().captured(1);
            if (at == place)
                found = look.match(attributes).captured(1);
        }
        out.push_back(found);
    }
    return out;
}

/// Gives field `id` of `box` a face of its own, as the look's editor does.
void giveOwnFace(Organisation &org, kvx::CPosition *box, int id, const char *face)
{
    {
        kvx::CDoingScope step(org.project.Get());
        org.project->CreateObject(box, kvx::ciFieldFmt, id, nullptr);
    }
    kvx::XPtr<kvx::XObj> held;
    ASSERT_TRUE(box->FindChild(kvx::ciFieldFmt, id, &held) && held);
    kvx::XPropAuto<kvx::CTextStyleProp> look(kvx::CTextStyle::mCharSet | kvx::CTextStyle::mFaceName);
    look.m_font.lfCharSet = 0;
    look.SetFaceName(QString::fromLatin1(face));
    org.project->ExecuteCommand(kvx::XCommand(held.Get(), &look));
}

TEST(PeopleLooks, EachValueNamesTheLookItsBoxShows)
{
    struct Row
    {
        const char *why;
        bool rules;    ///< conditional formatting makes the field bold in every third box
        bool ownFaces; ///< every fifth box gives the field a face of its own
    };
    const Row rows[] = {
        {"the design's looks alone", false, false},
        {"conditional formatting in some boxes", true, false},
        {"looks of the boxes' own", false, true},
        {"both", true, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        Organisation org(60, COrgGenerator::EShape::Organisation);
        ASSERT_TRUE(org.built);
        kvx::CFieldDef *definition = org.generator->Fields().Fields()[COrgFields::departmentField];
        const int id = int(definition->GetId());
        const int place = placeOf(*org.project, definition);
        ASSERT_GE(place, 0);
        const std::vector<kvx::CPosition *> boxes = DocumentBoxesOf(*org.project);
        ASSERT_GE(boxes.size(), 30u);
        BoldInSomeBoxes rules;
        if (!row.rules)
            kvx::SetFieldConditions(nullptr);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (row.rules && i % 3 == 1)
                rules.bold.insert(boxes[i]);
            if (row.ownFaces && i % 5 == 2)
                giveOwnFace(org, boxes[i], id, "Courier New");
        }
        std::vector<ShownLook> shown;
        for (kvx::CPosition *box : boxes)
            shown.push_back(shownLook(*box, id));
        int result = -1;
        const QByteArray document = WrittenDocument(*org.project, &result);
        ASSERT_EQ(result, 0);
        const std::vector<QString> written = writtenLooks(document, place);
        ASSERT_EQ(written.size(), boxes.size());
        std::set<QString> distinct;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            ASSERT_FALSE(written[i].isEmpty()) << "box " << i;
            distinct.insert(written[i]);
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_EQ(written[i] == written[j], shown[i] == shown[j])
                    << "boxes " << j << " and " << i << ": " << written[j].toStdString() << ", "
                    << written[i].toStdString();
        }
        // The rows differ in the looks they show: the check above compares something.
        EXPECT_GE(distinct.size(), std::size_t(1 + (row.rules ? 1 : 0) + (row.ownFaces ? 1 : 0)));
    }
}

} // namespace PeopleLooksTest
