#pragma once
// ZTML::CReader: the reader of XML chart documents. Its construction copies the whole input
// into memory (in blocks of 64 KiB) and starts one worker thread, which alone touches the
// parsed document, the schema and the project: the calling thread only posts the load and
// read commands, waits, and every 500 ms passes on a stop the host asks for. A document is
// parsed without ever loading anything outside its bytes, validated against the installed
// schema only, and then read. Notices recorded while reading are shown through the prompter
// on the calling thread once the worker has ended, one per code.
//
// Result codes: 0 read; 11 stopped (the parse, too, ends at the stop); 106 not well-formed,
// unreadable, past the bounds of the section reader (an element with more attributes or
// namespace declarations than any chart document holds: shown as a notice saying which), or a
// reader that could not buffer its input or start its worker; 154 XML that is no valid chart
// document (also every document when the schema file cannot be loaded).

#include "Smorvale/Model/XDataReader.h"
#include "Smorvale/Model/XPtr.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

class XReadFilter;

namespace zt::platform {
class XmlCompactSection;
class XmlDocument;
}

namespace kvx {
class XProject;
}

namespace ZTML {

class CReader final : public kvx::XDataReader, public kvx::CObj
{
public:
    /// The format code, the version number and the product name of these documents.
    static constexpr int formatCode = 4;
    static constexpr int versionNumber = 65778;
    static const char16_t *productName();

    /// The notice of a document past the bounds of the parse; its text holds the bound ("%1").
    static constexpr int pastBoundsCode = 17;
    static const QString &PastBoundsText();

    /// The installed schema: share/zentrel/ztml.xsd of the install tree.
    static QString installedSchemaPath();

    /// Reads `source` to its end and starts the worker; the schema comes from `schemaPath`.
    explicit CReader(XReadFilter *source, const QString &schemaPath = installedSchemaPath());
    CReader(const CReader &) = delete;
    CReader &operator=(const CReader &) = delete;

    int QueryOptions(sm::XAccessFilter *) override { return 0; }
    int Read(kvx::XDataFactory *target) override;
    int GetFileInfo(kvx::CProjectFileInfo *info) override;

    /// For the section readers (on the worker): records a notice, the first of its code only.
    void AddMessage(int code, const QString &text);
    /// Whether a stop was asked for.
    bool IsStopRequested() const;

private:
    ~CReader() override;

    enum class ECommand { none, load, read, end };

    void workerRun();
    /// Parses and validates; false (result set) when the document is unusable.
    bool loadDocument();
    /// Reads the validated document into the project.
    void readDocument();
    void post(ECommand command);
    /// Waits for the worker's end, passing on a stop the host asks for when `poll`.
    bool waitDone(bool poll);
    void showNotices();

    QByteArray m_input;
    QString m_schemaPath;
    std::unique_ptr<zt::platform::XmlDocument> m_document;
    /// The people, kept from the parse until they are read (they hold on to the input's bytes).
    std::unique_ptr<zt::platform::XmlCompactSection> m_people;
    kvx::XProject *m_project = nullptr;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<ECommand> m_commands;
    std::atomic<bool> m_stop = false;
    bool m_done = false;
    bool m_valid = false;
    bool m_infoOnly = false;
    bool m_used = false;
    int m_result = 0;
    std::map<int, QString> m_messages;
    std::thread m_worker;
};

} // namespace ZTML
