#include "CompoundFile.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <mutex>

namespace zt::platform {

namespace {

// Flushes a written file to the disk (a file that cannot be opened or flushed answers false).
bool syncFileToDisk(const QByteArray &localPath)
{
    const int descriptor = ::open(localPath.constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = ::fsync(descriptor) == 0;
    return ::close(descriptor) == 0 && synced;
}

void ensureGsf()
{
    static std::once_flag once;
    std::call_once(once, [] { gsf_init(); });
}

} // namespace

// ---------------------------------------------------------------------------------
// Stream

QByteArray Stream::readAll()
{
    QByteArray all;
    char buffer[4096];
    for (;;) {
        const qint64 n = read(buffer, sizeof buffer);
        if (n <= 0)
            break;
        all.append(buffer, static_cast<qsizetype>(n));
    }
    return all;
}

bool Stream::copyFrom(Stream &source)
{
    char buffer[4096];
    for (;;) {
        const qint64 n = source.read(buffer, sizeof buffer);
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (write(buffer, n) != n)
            return false;
    }
}

// ---------------------------------------------------------------------------------
// MemoryStream

namespace {

qint64 readBytes(const QByteArray &bytes, qint64 &position, char *data, qint64 count)
{
    if (count < 0 || !data)
        return -1;
    const qint64 available = std::max<qint64>(0, bytes.size() - position);
    const qint64 n = std::min(count, available);
    if (n > 0)
        std::copy_n(bytes.constData() + position, n, data);
    position += n;
    return n;
}

qint64 writeBytes(QByteArray &bytes, qint64 &position, const char *data, qint64 count)
{
    if (count < 0 || (!data && count > 0))
        return -1;
    if (position + count > bytes.size())
        bytes.resize(static_cast<qsizetype>(position + count), '\0');
    if (count > 0)
        std::copy_n(data, count, bytes.data() + position);
    position += count;
    return count;
}

} // namespace

MemoryStream::MemoryStream(QByteArray bytes)
    : m_bytes(std::move(bytes))
{}

qint64 MemoryStream::read(char *data, qint64 count)
{
    return readBytes(m_bytes, m_position, data, count);
}

qint64 MemoryStream::write(const char *data, qint64 count)
{
    return writeBytes(m_bytes, m_position, data, count);
}

bool MemoryStream::seek(qint64 position)
{
    if (position < 0)
        return false;
    m_position = position;
    return true;
}

// ---------------------------------------------------------------------------------
// Storage tree

struct StreamData
{
    QByteArray bytes;
    bool open = false;
};

struct StorageNode
{
    std::map<QString, std::shared_ptr<StreamData>> streams;
    std::map<QString, std::shared_ptr<StorageNode>> storages;
};

namespace {

/// An open element stream: exclusive while it lives.
class ElementStream final : public Stream
{
public:
    ElementStream(std::shared_ptr<StreamData> data, bool writable)
        : m_data(std::move(data))
        , m_writable(writable)
    {
        m_data->open = true;
    }
    ~ElementStream() override { m_data->open = false; }

    qint64 read(char *data, qint64 count) override
    {
        return readBytes(m_data->bytes, m_position, data, count);
    }
    qint64 write(const char *data, qint64 count) override
    {
        if (!m_writable)
            return -1;
        return writeBytes(m_data->bytes, m_position, data, count);
    }
    bool seek(qint64 position) override
    {
        if (position < 0)
            return false;
        m_position = position;
        return true;
    }
    qint64 position() const override { return m_position; }
    qint64 size() const override { return m_data->bytes.size(); }
    bool isWritable() const override { return m_writable; }

private:
    std::shared_ptr<StreamData> m_data;
    qint64 m_position = 0;
    bool m_writable;
};

} // namespace

Storage::Storage() = default;
Storage::~Storage() = default;
Storage::Storage(const Storage &) = default;
Storage &Storage::operator=(const Storage &) = default;

Storage::Storage(std::shared_ptr<StorageNode> node)
    : m_node(std::move(node))
{}

Storage Storage::createTemporary()
{
    return Storage(std::make_shared<StorageNode>());
}

bool Storage::isValidName(const QString &name)
{
    if (name.isEmpty() || name.size() > MaxElementNameLength)
        return false;
    for (const QChar c : name) {
        // Control characters are allowed: the standard property streams begin with one
        // ("\x05SummaryInformation"). A zero would end the name in the directory entry.
        if (c == u'/' || c == u'\\' || c == u':' || c == u'!' || c.unicode() == 0)
            return false;
    }
    return true;
}

HResult Storage::createStream(const QString &name, std::unique_ptr<Stream> &stream)
{
    stream.reset();
    if (!m_node)
        return E_FAIL;
    if (!isValidName(name))
        return STG_E_INVALIDNAME;
    if (m_node->storages.count(name))
        return STG_E_FILEALREADYEXISTS;
    auto &slot = m_node->streams[name];
    if (slot && slot->open)
        return STG_E_ACCESSDENIED;
    slot = std::make_shared<StreamData>();
    stream = std::make_unique<ElementStream>(slot, true);
    return S_OK;
}

HResult Storage::openStream(const QString &name, StreamMode mode, std::unique_ptr<Stream> &stream)
{
    stream.reset();
    if (!m_node)
        return E_FAIL;
    if (!isValidName(name))
        return STG_E_INVALIDNAME;
    const auto it = m_node->streams.find(name);
    if (it == m_node->streams.end())
        return STG_E_FILENOTFOUND;
    if (it->second->open)
        return STG_E_ACCESSDENIED;
    stream = std::make_unique<ElementStream>(it->second, mode == StreamMode::ReadWrite);
    return S_OK;
}

HResult Storage::createStorage(const QString &name, Storage &storage)
{
    storage = Storage();
    if (!m_node)
        return E_FAIL;
    if (!isValidName(name))
        return STG_E_INVALIDNAME;
    if (m_node->storages.count(name) || m_node->streams.count(name))
        return STG_E_FILEALREADYEXISTS;
    auto node = std::make_shared<StorageNode>();
    m_node->storages.emplace(name, node);
    storage = Storage(node);
    return S_OK;
}

HResult Storage::openStorage(const QString &name, Storage &storage) const
{
    storage = Storage();
    if (!m_node)
        return E_FAIL;
    if (!isValidName(name))
        return STG_E_INVALIDNAME;
    const auto it = m_node->storages.find(name);
    if (it == m_node->storages.end())
        return STG_E_FILENOTFOUND;
    storage = Storage(it->second);
    return S_OK;
}

HResult Storage::destroyElement(const QString &name)
{
    if (!m_node)
        return E_FAIL;
    if (!isValidName(name))
        return STG_E_INVALIDNAME;
    if (m_node->streams.erase(name) || m_node->storages.erase(name))
        return S_OK;
    return STG_E_FILENOTFOUND;
}

QStringList Storage::streamNames() const
{
    QStringList names;
    if (m_node) {
        for (const auto &entry : m_node->streams)
            names.append(entry.first);
    }
    return names;
}

QStringList Storage::storageNames() const
{
    QStringList names;
    if (m_node) {
        for (const auto &entry : m_node->storages)
            names.append(entry.first);
    }
    return names;
}

// ---------------------------------------------------------------------------------
// Writing and reading compound files

namespace {

bool writeTree(GsfOutfile *parent, const StorageNode &node)
{
    for (const auto &[name, data] : node.streams) {
        const QByteArray utf8 = name.toUtf8();
        GsfOutput *child = gsf_outfile_new_child(parent, utf8.constData(), FALSE);
        if (!child)
            return false;
        const auto *bytes = reinterpret_cast<const guint8 *>(data->bytes.constData());
        bool ok = true;
        for (qsizetype offset = 0; ok && offset < data->bytes.size(); offset += 4096) {
            const auto piece = std::min<qsizetype>(4096, data->bytes.size() - offset);
            ok = gsf_output_write(child, static_cast<size_t>(piece), bytes + offset);
        }
        ok = gsf_output_close(child) && ok;
        g_object_unref(child);
        if (!ok)
            return false;
    }
    for (const auto &[name, sub] : node.storages) {
        const QByteArray utf8 = name.toUtf8();
        GsfOutput *child = gsf_outfile_new_child(parent, utf8.constData(), TRUE);
        if (!child)
            return false;
        bool ok = writeTree(GSF_OUTFILE(child), *sub);
        ok = gsf_output_close(child) && ok;
        g_object_unref(child);
        if (!ok)
            return false;
    }
    return true;
}

bool readTree(GsfInfile *parent, StorageNode &node)
{
    const int count = gsf_infile_num_children(parent);
    for (int i = 0; i < count; ++i) {
        const char *rawName = gsf_infile_name_by_index(parent, i);
        if (!rawName)
            return false;
        const QString name = QString::fromUtf8(rawName);
        // A name the format forbids, or one a sibling has already, could never be opened (and
        // the later element would hide the earlier): such a directory is damaged.
        if (!Storage::isValidName(name) || node.streams.count(name) || node.storages.count(name))
            return false;
        GsfInput *child = gsf_infile_child_by_index(parent, i);
        if (!child)
            return false;
        bool ok = true;
        if (GSF_IS_INFILE(child) && gsf_infile_num_children(GSF_INFILE(child)) >= 0) {
            auto sub = std::make_shared<StorageNode>();
            ok = readTree(GSF_INFILE(child), *sub);
            node.storages[name] = sub;
        } else {
            auto data = std::make_shared<StreamData>();
            const gsf_off_t size = gsf_input_size(child);
            if (size < 0 || size > std::numeric_limits<int>::max()) {
                ok = false;
            } else {
                data->bytes.resize(static_cast<qsizetype>(size));
                auto *out = reinterpret_cast<guint8 *>(data->bytes.data());
                for (gsf_off_t offset = 0; ok && offset < size; offset += 4096) {
                    const auto piece = std::min<gsf_off_t>(4096, size - offset);
                    ok = gsf_input_read(child, static_cast<size_t>(piece), out + offset);
                }
            }
            node.streams[name] = data;
        }
        g_object_unref(child);
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

HResult Storage::saveToFile(const QString &path) const
{
    if (!m_node || path.isEmpty())
        return E_FAIL;
    ensureGsf();
    // Written beside the target, then renamed over it.
    const QString temporary = path + QStringLiteral(".partial");
    const QByteArray local = QFile::encodeName(temporary);
    GError *error = nullptr;
    GsfOutput *output = gsf_output_stdio_new(local.constData(), &error);
    if (!output) {
        if (error)
            g_error_free(error);
        return STG_E_ACCESSDENIED;
    }
    GsfOutfile *outfile = gsf_outfile_msole_new(output);
    g_object_unref(output);
    if (!outfile) {
        QFile::remove(temporary);
        return E_FAIL;
    }
    bool ok = writeTree(outfile, *m_node);
    ok = gsf_output_close(GSF_OUTPUT(outfile)) && ok;
    g_object_unref(outfile);
    if (!ok) {
        QFile::remove(temporary);
        return STG_E_WRITEFAULT;
    }
    // The temporary reaches the disk before it takes the target's name, and rename(2) replaces
    // the target in one step: a failure at any point leaves the previous file as it was.
    if (!syncFileToDisk(local)) {
        QFile::remove(temporary);
        return STG_E_WRITEFAULT;
    }
    if (::rename(local.constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary);
        return STG_E_ACCESSDENIED;
    }
    return S_OK;
}

Storage Storage::loadFromFile(const QString &path, HResult *result)
{
    auto report = [result](HResult hr) {
        if (result)
            *result = hr;
    };
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        report(STG_E_FILENOTFOUND);
        return Storage();
    }
    ensureGsf();
    const QByteArray local = QFile::encodeName(path);
    GError *error = nullptr;
    GsfInput *input = gsf_input_stdio_new(local.constData(), &error);
    if (!input) {
        if (error)
            g_error_free(error);
        report(STG_E_ACCESSDENIED);
        return Storage();
    }
    GsfInfile *infile = gsf_infile_msole_new(input, &error);
    g_object_unref(input);
    if (!infile) {
        if (error)
            g_error_free(error);
        report(STG_E_READFAULT);
        return Storage();
    }
    auto node = std::make_shared<StorageNode>();
    const bool ok = readTree(infile, *node);
    g_object_unref(infile);
    if (!ok) {
        report(STG_E_READFAULT);
        return Storage();
    }
    report(S_OK);
    return Storage(node);
}

} // namespace zt::platform
