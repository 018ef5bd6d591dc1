#pragma once

// The round of the down-level file harness (DownLevelFileFuzzer) over a version 4.1 chart
// file: opened on a host whose clock stands still (as the rounds of fuzz/WrittenSeeds.h), whose
// rich text builds plain text (the older layouts' field names are built through it) and whose
// backing takes the box layouts and report blocks the older readers hand it (and checks that
// no blob is larger than the file), then saved again through the save entry by the down-level
// writer.

#include "Corvalin/fuzz/LegacyGroupDocument.h"
#include "Corvalin/fuzz/WrittenSeeds.h"

#include <QtCore/QByteArray>

namespace kvx::fuzz_support {

/// The save entry's code of the version 4.1 chart file (the down-level writer).
inline constexpr int downLevelFileCode = legacyFuzzDownLevelType;

/// A rich-text builder of plain text: the text comes back as it was set, its style untouched
/// (the older layouts' field names are built through the host's rich text).
class DownLevelPlainText final : public XRichText
{
public:
    void SetTextW(const QString &text, const CTextStyle &) override { m_text = text; }
    void GetRichTextAndRelease(CTextStyle &, QString &out) override
    {
        out = m_text;
        m_text.clear();
    }
    bool GetTextAndRelease(QString &out) override
    {
        out = m_text;
        m_text.clear();
        return true;
    }

private:
    QString m_text;
};

/// A host with the rounds' clock, plain rich text and a backing that knows the size of the
/// file it opens.
class DownLevelFileHost final : public XChartApp
{
public:
    explicit DownLevelFileHost(qsizetype fileSize) { m_backing.fileSize = std::uint32_t(fileSize); }

    XLocaleInfo *getLocaleInfo() override { return &m_locale; }
    XRichText *getRichText() override { return &m_text; }
    XBacking *getBacking() override { return &m_backing; }
    XNotify *getNotify() override { return nullptr; }
    XChartApp *getApp() override { return this; }

private:
    WrittenSeedLocale m_locale;
    DownLevelPlainText m_text;
    LegacyFuzzBacking m_backing;
};

/// `bytes` opened on `host`: the open's result, and the project exactly on success (any other
/// answer is reported as false in `sound`).
inline XPtr<CProject> DownLevelFileOpen(const QByteArray &bytes, DownLevelFileHost &host,
                                        int &result, bool &sound)
{
    test::BytesSource source(bytes);
    XProject *out = nullptr;
    result = XOpenProject(&out, &host, &source, -1, nullptr);
    XPtr<CProject> project;
    project.Attach(ProjectObject(out));
    sound = bool(out) == IsResultSuccess(result) && bool(project) == bool(out);
    return project;
}

/// `bytes` opened and saved again as a version 4.1 chart file; empty when either fails.
inline QByteArray DownLevelFileRound(const QByteArray &bytes)
{
    DownLevelFileHost host(bytes.size());
    int result = 0;
    bool sound = false;
    XPtr<CProject> project = DownLevelFileOpen(bytes, host, result, sound);
    if (result != 0 || !project)
        return QByteArray();
    const QByteArray saved = SaveWrittenSeed(*project, downLevelFileCode, nullptr);
    project->ClearHistory(true, true);
    return saved;
}

} // namespace kvx::fuzz_support
