#pragma once

// The written half of the title information harness (TitleInfoFuzzer): a project whose five
// summary texts and whose user (name and e-mail address) the input chooses, made on a host of
// its own through the project's commands, saved as a chart file by the chart writer, written
// to disk and read for its title information. The read must give every text the writer wrote,
// slot by slot: the summary texts from a current file's file information and from an older
// file's records, the last author from a current file's embedded copy.

#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/ChartFile/TitleInfo.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/fuzz/DownLevelFileRound.h"
#include "Corvalin/tests/support/HolderDoubles.h"
#include "Smorvale/Model/XCommand.h"
#include "Corvalin/Styles/PropT.h"

#include <QtCore/QByteArrayView>
#include <QtCore/QString>

#include <array>

namespace kvx::fuzz_support {

/// The texts the input chooses, in the title information's slots: the user's name and e-mail
/// address, then the summary texts 1, 2, 4, 0 and 3 (CProjectTitleInfo).
using TitleInfoTexts = std::array<QString, 7>;

/// The input's texts: its bytes split at each 0x00 into at most seven texts, each byte one
/// character: printable ASCII as it is, the other bytes characters of Latin-1 and beyond it
/// (so that a text exercises the stored encodings), a text at most 200 characters long.
inline TitleInfoTexts TitleInfoTextsOf(QByteArrayView bytes)
{
    TitleInfoTexts texts;
    std::size_t slot = 0;
    for (char c : bytes) {
        const auto byte = std::uint8_t(c);
        if (byte == 0) {
            if (++slot == texts.size())
                break;
            continue;
        }
        if (texts[slot].size() >= 200)
            continue;
        if (byte >= 0x20 && byte < 0x7F)
            texts[slot] += QChar(byte);
        else if (byte >= 0xA0)
            texts[slot] += QChar(byte);              // Latin-1
        else if (byte >= 0x80)
            texts[slot] += QChar(0x4E00 + byte);     // beyond Latin-1
        else
            texts[slot] += QChar(0x0100 + byte);     // Latin Extended-A
    }
    return texts;
}

/// The user of the written project's host.
class TitleInfoUser final : public XUserInfo
{
public:
    void CurrentUser(QString &out) override { out = name; }
    void DefaultUserEmail(QString &out) override { out = email; }
    QString name;
    QString email;
};

/// A host with the rounds' clock, plain rich text and the input's user.
struct TitleInfoHost
{
    TitleInfoHost()
    {
        app.locale = &locale;
        app.richText = &richText;
        app.backing = &backing;
        app.userInfo = &user;
    }
    test::ChartAppDouble app;
    WrittenSeedLocale locale;
    DownLevelPlainText richText;
    LegacyFuzzBacking backing;
    TitleInfoUser user;
};

/// A new project of `host` (with a new project's contents) whose summary texts are the five
/// of `texts`, set by the project's command; null when it cannot be made.
inline XPtr<CProject> TitleInfoProject(TitleInfoHost &host, const TitleInfoTexts &texts)
{
    XProject *made = nullptr;
    XCreateProject(&made, &host.app, true, nullptr);
    XPtr<CProject> project;
    project.Attach(ProjectObject(made));
    if (!project) {
        if (made)
            made->Release();
        return project;
    }
    XPropAuto<CProjectStyleProp> summary(CProjectStyle::mReportTitle | CProjectStyle::mText3 |
                                         CProjectStyle::mText5 | CProjectStyle::mText1 |
                                         CProjectStyle::mText4);
    // The title information's order of the summary texts: 1, 2, 4, 0, 3.
    summary.m_reportTitle.SetText(texts[2]);
    summary.m_text3.SetText(texts[3]);
    summary.m_text5.SetText(texts[4]);
    summary.m_text1.SetText(texts[5]);
    summary.m_text4.SetText(texts[6]);
    if (project->ExecuteCommand(XCommand(static_cast<XChProject *>(project.Get()), &summary)) != 0) {
        project->ClearHistory(true, true);
        return XPtr<CProject>();
    }
    return project;
}

} // namespace kvx::fuzz_support
