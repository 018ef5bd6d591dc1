#pragma once

// Test doubles of the application's services (XIFHolder and what it hands out: locale, user,
// rich text, backing with its conversions, notifications, the command-line password and the
// password dialog, the reports manager) and of the chart content the project reaches through
// them: a chain of scenario, hierarchy, chart and
// sub-chart whose sub-chart has title objects and layout settings, title objects that keep the
// style and text they are given, and the two generations of box layouts.

#include "Corvalin/Cache/DataCached.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Smorvale/Expression/ExprFieldMap.h"
#include "Smorvale/Expression/ExprResolvers.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChSubChartLayout.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XLocaleInfo.h"
#include "Smorvale/Model/XVariant.h"
#include "TestClassIds.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kvx::test {

enum EHolderTestClassId : int {
    tciHolderChartNode = -1731,
};
static_assert(IsTestClassId(tciHolderChartNode));

// ---- the application's services ----

class LocaleDouble final : public XLocaleInfo
{
public:
    void FormatName(QString &out, const QString &name, int) const override { out = name; }
    void FormatMoney(QString &out, std::int64_t amount, CMoneyStyle *) const override
    {
        out = QString::number(amount);
    }
    void FormatText(QString &out, const QString &text, int category) const override
    {
        out = QStringLiteral("text%1:").arg(category) + text;
    }
    void FormatAmount(QString &out, double value, CAmountStyle *style) const override
    {
        out = QStringLiteral("amount%1:").arg(style ? 1 : 0) + QString::number(value);
    }
    void FormatDate(QString &out, double value, const QString &format, bool) const override
    {
        out = QStringLiteral("date[") + format + QStringLiteral("]:") + QString::number(value);
    }
    double CurrentDate() const override { return date; }

    double date = 0;
};

// Builds a text by remembering it; hands back the text with a mark and the style with the
// face "Built" and red, so that a test sees what came from the builder.
class RichTextDouble final : public XRichText
{
public:
    struct Given
    {
        QString text;
        QString face;
    };

    void SetTextW(const QString &text, const CTextStyle &style) override
    {
        given.push_back({text, style.FaceName()});
        m_buffer = text;
    }
    void FormatFrom(int position, const CTextStyle &style) override
    {
        formats.push_back({position, style.m_members, style.FaceName(), style.m_font.lfCharSet,
                           style.m_font.lfHeight, style.m_color, style.m_font.lfWeight});
    }
    void GetRichTextAndRelease(CTextStyle &style, QString &out) override
    {
        ++reads;
        style.SetFaceName(QStringLiteral("Built"));
        style.m_color = 0x0000FF;
        style.m_members |= CTextStyle::mFaceName | CTextStyle::mColor;
        out = QStringLiteral("<built>") + m_buffer;
        m_buffer.clear();
    }

    std::vector<Given> given;
    struct Format
    {
        int position;
        std::int32_t members;
        QString face;
        std::uint8_t charSet;
        std::int32_t height;
        std::uint32_t colour;
        std::int32_t weight;
    };
    std::vector<Format> formats;
    int reads = 0;

private:
    QString m_buffer;
};

class BackingDouble final : public XBacking
{
public:
    struct Conversion
    {
        kvxls::ILSBoxLayout *layout5;
        kvxl6::ILSBoxLayout *layout6;
        bool toVersion6;
    };
    struct PreviewCall
    {
        long length;
        int width;
        int height;
        XObj *subject;
    };

    struct ReportConversion
    {
        XProject *project;
        int valueKind;
        /// The bytes of a byte block handed in.
        QByteArray bytes = QByteArray();
    };
    /// A conversion of the project's reports into the older layout.
    struct ReportExport
    {
        XProject *project;
        expression::IFieldMap *fieldMap;
        /// The numbers the field map gave the fields of `numberedFields`, in order.
        std::vector<int> numbers;
    };

    int GetHostKind() const override { return hostKind; }
    bool IsAutoDeletePerson() const override { return autoDeletePerson; }
    bool IsAutoCreatePerson() const override { return autoCreatePerson; }
    void ConvertBoxLayout(kvxls::ILSBoxLayout *layout5, kvxl6::ILSBoxLayout *layout6,
                          bool toVersion6) override
    {
        conversions.push_back({layout5, layout6, toVersion6});
        if (convert)
            convert(layout5, layout6, toVersion6);
    }
    bool IsReaderAborted() const override
    {
        ++abortPolls;
        return readerAborted || (stopFromPoll > 0 && abortPolls >= stopFromPoll);
    }
    /// Records the call and writes `drawing` into the buffer; answers `previewType`.
    int GetPreview(void *buffer, long &length, int &width, int &height,
                   XObj *subject) const override;
    void ConvertReports(XProject *project, XVariant &value) override
    {
        QByteArray bytes;
        if (value.GetKind() == xvBytes && value.GetBytes())
            bytes = QByteArray(reinterpret_cast<const char *>(value.GetBytes()),
                               qsizetype(value.GetBytesLength()));
        reportConversions.push_back({project, value.GetKind(), bytes});
    }
    /// Records the call with the numbers the field map gives `numberedFields`, and answers
    /// `reportsBlock` as a byte block (the value stays as it is when that is null).
    void ConvertReports(XProject *project, XVariant &value,
                        expression::IFieldMap *fieldMap) override
    {
        ReportExport call{project, fieldMap, {}};
        for (XObj *field : numberedFields)
            call.numbers.push_back(fieldMap ? fieldMap->GetFieldIndex(field) : -2);
        reportExports.push_back(call);
        if (!reportsBlock.isNull())
            value.SetBytes(std::uint32_t(reportsBlock.size()), reportsBlock.constData());
    }
    /// The folder given for the type; none for an empty one.
    bool GetTemplatesPath(int templateType, QString &out) const override
    {
        if (templateType < 0 || templateType > 3 || templatesPaths[templateType].isEmpty())
            return false;
        out = templatesPaths[templateType];
        return true;
    }

    /// The pairs of list `kind` from `paramLists`.
    void GetParamList(int kind, std::vector<std::pair<int, int>> &out) const override
    {
        for (const auto &[listKind, pair] : paramLists) {
            if (listKind == kind)
                out.push_back(pair);
        }
    }

    int hostKind = 0;
    QString templatesPaths[4];
    /// (list kind, (parameter id, index)) pairs that GetParamList names.
    std::vector<std::pair<int, std::pair<int, int>>> paramLists;
    bool autoDeletePerson = false;
    bool autoCreatePerson = true;
    std::vector<Conversion> conversions;
    /// What a conversion does besides being recorded (none: nothing).
    std::function<void(kvxls::ILSBoxLayout *, kvxl6::ILSBoxLayout *, bool)> convert;
    bool readerAborted = false;
    mutable int abortPolls = 0;
    /// Asks to stop from this poll on (0: never).
    int stopFromPoll = 0;
    mutable std::vector<PreviewCall> previews;
    int previewType = 1;
    QByteArray drawing = QByteArrayLiteral("drawn");
    /// The length answered, -1: the drawing's size.
    long answeredLength = -1;
    /// The size in pixels answered, -1: the size asked for.
    int answeredWidth = -1;
    int answeredHeight = -1;
    bool throwOnPreview = false;
    std::vector<ReportConversion> reportConversions;
    std::vector<ReportExport> reportExports;
    /// What a conversion into the older layout answers; null: no block.
    QByteArray reportsBlock;
    std::vector<XObj *> numberedFields;
};

class UserInfoDouble final : public XUserInfo
{
public:
    void CurrentUser(QString &out) override { out = name; }
    void DefaultUserEmail(QString &out) override { out = email; }

    QString name = QStringLiteral("Test User");
    QString email = QStringLiteral("test.user@example.org");
};

// The password services a host gives: the command-line password, and a dialog that offers
// its answers one after another to the decryptor until one opens the data (the user's OK)
// or none is left (the user's cancel).
class PasswordDouble
{
public:
    void CommandLinePassword(QByteArray &out) const { out = commandLine; }
    bool RunDialog(XIFHolder::IDecryptor *decryptor, XIFHolder::EPswdDialogType type)
    {
        dialogTypes.push_back(type);
        for (const QString &answer : answers) {
            ++tries;
            if (decryptor && decryptor->TryPassword(answer))
                return true;
        }
        return false;
    }

    QByteArray commandLine;
    std::vector<QString> answers;
    std::vector<XIFHolder::EPswdDialogType> dialogTypes;
    int tries = 0;
};

class NotifyDouble final : public XNotify
{
public:
    void EnableMainWindow(bool enable) override
    {
        calls.push_back(enable);
        if (throwOnDisable && !enable)
            throw std::runtime_error("the host failed");
    }

    std::vector<bool> calls;
    bool throwOnDisable = false;
};

class ReportsManagerDouble final : public IReportsManager
{
public:
    void UpdateReports(XProject *project, bool flag) override
    {
        updates.push_back({project, flag});
    }

    std::vector<std::pair<XProject *, bool>> updates;
};

// The holder hands out whichever services a test gives it.
class HolderDouble final : public XIFHolder
{
public:
    XLocaleInfo *getLocaleInfo() override { return locale; }
    XRichText *getRichText() override { return richText; }
    XBacking *getBacking() override { return backing; }
    XNotify *getNotify() override { return notify; }
    XChartApp *getApp() override { return app; }
    XUserInfo *getUserInfo() override { return userInfo; }
    void getCmdLinePswd(QByteArray &out) override { passwords.CommandLinePassword(out); }
    bool runPswdDialog(IDecryptor *decryptor, EPswdDialogType type) override
    {
        return passwords.RunDialog(decryptor, type);
    }

    XLocaleInfo *locale = nullptr;
    XRichText *richText = nullptr;
    XBacking *backing = nullptr;
    XNotify *notify = nullptr;
    XChartApp *app = nullptr;
    XUserInfo *userInfo = nullptr;
    PasswordDouble passwords;
};

// An application object: a holder that is the application, with whichever services, reports
// manager and completion a test gives it.
class ChartAppDouble final : public XChartApp
{
public:
    XLocaleInfo *getLocaleInfo() override { return locale; }
    XRichText *getRichText() override { return richText; }
    XBacking *getBacking() override { return backing; }
    XNotify *getNotify() override { return nullptr; }
    XChartApp *getApp() override { return this; }
    XUserInfo *getUserInfo() override { return userInfo; }
    void getCmdLinePswd(QByteArray &out) override { passwords.CommandLinePassword(out); }
    bool runPswdDialog(IDecryptor *decryptor, EPswdDialogType type) override
    {
        return passwords.RunDialog(decryptor, type);
    }
    IReportsManager *GetReportsManager() override { return reports; }
    XProjectCompletion *GetProjectCompletion() override { return completion; }

    XLocaleInfo *locale = nullptr;
    XRichText *richText = nullptr;
    XBacking *backing = nullptr;
    XUserInfo *userInfo = nullptr;
    PasswordDouble passwords;
    IReportsManager *reports = nullptr;
    XProjectCompletion *completion = nullptr;
};

// ---- chart content ----

// A sub-chart's title: keeps its text style (kind 4) and its text; every property applied and
// every value set is recorded in order.
class TitleNode final : public CDataHolded
{
public:
    static XPtr<TitleNode> Make(CDataUnknown *holder, int id)
    {
        XPtr<TitleNode> node;
        node.Assign(new TitleNode(holder, id));
        return node;
    }

    int GetClassId() override { return -45; }
    bool GetProp(XProperty *property, bool) override;
    void SetProp(XProperty *property) override;
    void SetValue(const XVariant &value) override
    {
        values.push_back(value.GetKind() == xvText ? value.GetText() : QString());
        events.push_back('5');
    }

    CTextStyle style{CTextStyle::mFaceName | CTextStyle::mHeight};
    std::vector<XPtr<XProperty>> applied;
    std::vector<QString> values;
    std::string events; ///< '6' a property, '5' a value

private:
    TitleNode(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {
        style.SetFaceName(QStringLiteral("Title face"));
        style.m_font.lfHeight = -20;
    }
    ~TitleNode() override = default;
};

class LayoutSettingsDouble final : public CObj, public XChSubChartLayout
{
public:
    void SetLayoutOption(int option, int value) override { calls.push_back({option, value}); }

    std::vector<std::pair<int, int>> calls;
};

// A scenario, hierarchy, chart or sub-chart, as its reported class id says; each makes the
// next link of the chain as a node of this class. A sub-chart node hands out the titles and
// layout settings that `prepareSubChart` (when set) gives it when it is made.
class HolderChartNode final : public CDataHolded,
                              public XChScenario,
                              public XChHierarchy,
                              public XChart,
                              public XChSubChart
{
public:
    class Creator;

    static HolderChartNode *New(CDataUnknown *holder, int id, int classId)
    {
        auto *node = new HolderChartNode(holder, id);
        node->reportedClassId = classId;
        return node;
    }
    /// Called with every sub-chart node made; the tests' hook.
    static std::function<void(HolderChartNode &)> prepareSubChart;
    /// While set, a chart node makes real sub-charts instead of sub-chart nodes.
    static bool realSubCharts;

    int GetClassId() override { return reportedClassId; }
    bool AcceptChild(CDataUnknown *child) override
    {
        children.push_back(XPtr<CDataUnknown>(child));
        return true;
    }
    void RemoveChild(CDataUnknown *child) override;
    void Finalize() override
    {
        children.clear();
        titles.clear();
        layout.Release();
        CDataHolded::Finalize();
    }

    // XChScenario
    int AddHierarchy(XPtr<XChHierarchy> *out) override;
    void GetCharts(XPtr<XIterator> *out) override;
    void GetPersons(XPtr<XIterator> *out) override;
    // XChHierarchy
    int AddChart(XPtr<XChart> *out) override;
    void VisitPositions(PositionFn, void *) override {}
    // XChart
    int GetHierarchy(XPtr<XChHierarchy> *out) override;
    int AddSubChart(XPtr<XChSubChart> *out) override;
    // XChSubChart
    bool GetTitle(int index, XPtr<XObj> *out) override;
    bool GetLayoutObject(XPtr<XChSubChartLayout> *out) override
    {
        *out = layout;
        return layout.Get() != nullptr;
    }

    int reportedClassId = tciHolderChartNode;
    std::vector<XPtr<CDataUnknown>> children;
    std::vector<XPtr<TitleNode>> titles;
    XPtr<LayoutSettingsDouble> layout;
    HolderChartNode *hierarchyOfChart = nullptr; ///< a chart's hierarchy, not counted

private:
    HolderChartNode(CDataUnknown *holder, int id)
        : CDataHolded(holder, id)
    {}
    ~HolderChartNode() override = default;
    template <class T> int addChild(int classId, XPtr<T> *out);
};

class HolderChartNode::Creator final : public CDataHolder::Creator
{
public:
    Creator()
        : CDataHolder::Creator(tciHolderChartNode, sizeof(HolderChartNode), "HolderChartNode")
    {}
    bool Create(CDataUnknown *holder, int id, XPtr<CDataUnknown> *out) override
    {
        return Deliver(new HolderChartNode(holder, id), out);
    }
};

// A version 5 (class -19) or version 6 (class 4010) box layout in the project's format cache.
class BoxLayoutNode final : public CDataCached,
                            public kvxls::ILSBoxLayout,
                            public kvxl6::ILSBoxLayout
{
public:
    BoxLayoutNode(CDataUnknown *holder, int id, int classId)
        : CDataCached(holder, id)
        , m_classId(classId)
    {}
    int GetClassId() override { return m_classId; }
    int GetId() override { return CDataCached::GetId(); }
    /// The same object, or with a content key, a layout of the same key.
    bool IsEqual(XObj *other) override
    {
        CDataUnknown *data = other ? other->AsDataUnknown() : nullptr;
        if (data == static_cast<CDataUnknown *>(this))
            return true;
        auto *node = dynamic_cast<BoxLayoutNode *>(data);
        return node && contentKey >= 0 && node->contentKey == contentKey;
    }
    void WriteOwnFields(XAction &) override {}
    void ReadField(int, const void *, int) override {}
    std::size_t HashKey() override { return static_cast<std::size_t>(GetId()); }
    /// Copies the one field the layout shows, its id mapped through the assigner.
    bool CopyInto(kvxl6::ILSBoxLayout *target, IXFieldAssigner *assigner) override
    {
        auto *node = dynamic_cast<BoxLayoutNode *>(target);
        if (!node)
            return false;
        node->fieldId = assigner ? static_cast<int>(assigner->GetAssoc(fieldId)) : fieldId;
        return true;
    }

    int fieldId = -1;    ///< the field definition the layout shows
    int contentKey = -1; ///< layouts of one key lay boxes out alike; -1 compares by identity

private:
    ~BoxLayoutNode() override = default;
    int m_classId;
};

} // namespace kvx::test
