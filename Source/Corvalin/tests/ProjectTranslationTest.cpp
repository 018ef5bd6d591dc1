// The translation of a project's texts by an outside translator: the keys (the project's own
// fields under (-1:-1)), what is never offered, declined and emptied texts reported, read-only
// mode changing nothing, and apply mode writing the translations back in one undo step.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Actions/ProjectTranslation.h"
#include "Corvalin/Project/Project.h"
#include "OrgGenerator.h"
#include "ProjectTeardownFixture.h"
#include "Smorvale/Model/XIterator.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace kvx::test::ProjectTranslationTest {

/// Answers through `answer`; remembers every text offered and every report.
class RecordingTranslator final : public kvxtools::XTranslate
{
public:
    bool apply = false;
    std::function<bool(const QString &key, QString &text)> answer;
    std::map<QString, QString> offered; ///< key -> plain text as offered
    QStringList reports;

    bool IsApplyMode() override { return apply; }
    bool Translate(const QString &key, const QString &, QString &text) override
    {
        offered[key] = text;
        return answer ? answer(key, text) : false;
    }
    void Report(int level, const QString &message) override
    {
        reports << QStringLiteral("%1 %2").arg(level).arg(message);
    }
};

class ProjectTranslation : public ProjectTeardownFixture
{
protected:
    void SetUp() override
    {
        ProjectTeardownFixture::SetUp();
        m_org = std::make_unique<COrgGenerator>(Project(), 12);
        ASSERT_EQ(m_org->Build(), COrgGenerator::EBuild::Built);
        Project().ClearHistory(true, true);
    }
    void TearDown() override
    {
        m_org.reset();
        ProjectTeardownFixture::TearDown();
    }
    /// Every text the walk offers, read without changing anything.
    std::map<QString, QString> Texts()
    {
        RecordingTranslator reader;
        kvxtools::XTranslateProject(&Project(), &reader);
        return reader.offered;
    }
    long UndoSteps()
    {
        XPtr<XIterator> steps;
        Project().GetUndoSteps(&steps);
        return steps ? steps->xiGetSize() : 0;
    }

    std::unique_ptr<COrgGenerator> m_org;
};

TEST_F(ProjectTranslation, KeysNameTheirPlaceAndNamesTheProgramMatchesAreNeverOffered)
{
    const std::map<QString, QString> texts = Texts();
    ASSERT_FALSE(texts.empty());
    ASSERT_TRUE(texts.count(QStringLiteral("(-1:-1),99.")))
        << "the project's own text field: no object pairs";
    for (const auto &[key, text] : texts) {
        EXPECT_FALSE(text.isEmpty()) << key.toStdString();
        EXPECT_TRUE(key.startsWith(u'(') && key.endsWith(u'.')) << key.toStdString();
        const int tag = key.section(u',', -1).chopped(1).toInt();
        EXPECT_EQ(tag & 0xF, 3) << "only text fields: " << key.toStdString();
        const QString inner = key.section(u',', -2, -2);
        EXPECT_FALSE(inner.startsWith(QStringLiteral("(%1:").arg(ciFieldVal)) && tag == 99)
            << "a field value's own name: " << key.toStdString();
        EXPECT_FALSE(inner.startsWith(QStringLiteral("(%1:").arg(ciDrawing)) && tag == 259)
            << key.toStdString();
        EXPECT_FALSE(key.contains(QStringLiteral("(%1:").arg(ciPosition)))
            << "boxes are not walked: " << key.toStdString();
    }
    kvxtools::XTranslateProject(nullptr, nullptr);
}

TEST_F(ProjectTranslation, ReadOnlyChangesNothingButReportsWhatItCannotTranslate)
{
    const std::map<QString, QString> before = Texts();
    RecordingTranslator translator;
    translator.answer = [](const QString &key, QString &text) {
        if (key.endsWith(QStringLiteral(",99.")))
            return false; // declined
        if (key.contains(QStringLiteral("(-18:")))
            text.clear(); // "translated" to nothing
        else
            text = text.toUpper();
        return true;
    };
    const long steps = UndoSteps();
    kvxtools::XTranslateProject(&Project(), &translator);
    EXPECT_EQ(Texts(), before);
    EXPECT_EQ(UndoSteps(), steps) << "no step is opened";
    int expected = 0;
    for (const auto &[key, text] : before) {
        if (key.endsWith(QStringLiteral(",99.")) || key.contains(QStringLiteral("(-18:"))) {
            ++expected;
            EXPECT_TRUE(translator.reports.contains(QStringLiteral("1 Ignore \"%1\"").arg(key)))
                << key.toStdString();
        }
    }
    EXPECT_GT(expected, 0);
    EXPECT_EQ(translator.reports.size(), expected);
}

TEST_F(ProjectTranslation, ApplyModeWritesTheTranslationsBackInOneUndoStep)
{
    const std::map<QString, QString> before = Texts();
    RecordingTranslator translator;
    translator.apply = true;
    translator.answer = [](const QString &, QString &text) {
        text = QStringLiteral("[") + text + QStringLiteral("]");
        return true;
    };
    {
        CDoingScope step(&Project());
        kvxtools::XTranslateProject(&Project(), &translator);
    }
    const std::map<QString, QString> after = Texts();
    int translated = 0;
    for (const auto &[key, text] : before) {
        auto found = after.find(key);
        ASSERT_NE(found, after.end()) << key.toStdString();
        if (found->second == QStringLiteral("[") + text + QStringLiteral("]"))
            ++translated;
    }
    EXPECT_GT(translated, static_cast<int>(before.size()) / 2) << "most texts take theirs";
    {
        CDoingScope step(&Project());
        ASSERT_EQ(Project().UndoRedo(-1), 0);
    }
    EXPECT_EQ(Texts(), before);
}

} // namespace kvx::test::ProjectTranslationTest
