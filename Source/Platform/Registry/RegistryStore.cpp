#include "Platform/CodePage/CodePage.h"
#include "Platform/Registry/Registry.h"
#include "Platform/Registry/RegistryStore_p.h"

#include <QtCore/QList>
#include <QtCore/QtEndian>

#include <algorithm>

namespace zt::platform {

namespace {

void appendUtf8(QByteArray &out, char32_t c)
{
    if (c < 0x80) {
        out.append(char(c));
    } else if (c < 0x800) {
        out.append(char(0xC0 | (c >> 6)));
        out.append(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.append(char(0xE0 | (c >> 12)));
        out.append(char(0x80 | ((c >> 6) & 0x3F)));
        out.append(char(0x80 | (c & 0x3F)));
    } else {
        out.append(char(0xF0 | (c >> 18)));
        out.append(char(0x80 | ((c >> 12) & 0x3F)));
        out.append(char(0x80 | ((c >> 6) & 0x3F)));
        out.append(char(0x80 | (c & 0x3F)));
    }
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool parseNumber(const QByteArray &text, quint64 max, quint64 &out)
{
    bool ok = false;
    if (text.startsWith("0x") || text.startsWith("0X"))
        out = text.mid(2).toULongLong(&ok, 16);
    else
        out = text.toULongLong(&ok, 10);
    return ok && out <= max;
}

bool parseHex(const QByteArray &text, QByteArray &out)
{
    QByteArray digits;
    for (char c : text) {
        if (c == ',' || c == ' ')
            continue;
        if (hexDigit(c) < 0)
            return false;
        digits.append(c);
    }
    if (digits.size() % 2 != 0)
        return false;
    out = QByteArray::fromHex(digits);
    return true;
}

bool parseValue(const QByteArray &line, QString &name, uint32_t &type, QByteArray &data)
{
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return false;
    name = unescapeRegistryText(line.left(eq));
    const QByteArray rest = line.mid(eq + 1);
    const qsizetype colon = rest.indexOf(':');
    if (colon < 0)
        return false;
    const QByteArray kind = rest.left(colon);
    const QByteArray payload = rest.mid(colon + 1);

    if (kind == "sz" || kind == "sz0" || kind == "expand" || kind == "expand0") {
        type = kind.startsWith("sz") ? REG_SZ : REG_EXPAND_SZ;
        data = utf16LeBytes(unescapeRegistryText(payload));
        if (kind.endsWith('0'))
            data.append(2, '\0');
        return true;
    }
    quint64 number = 0;
    if (kind == "dword") {
        if (!parseNumber(payload, 0xFFFFFFFFull, number))
            return false;
        type = REG_DWORD;
        data.resize(4);
        qToLittleEndian<quint32>(quint32(number), data.data());
        return true;
    }
    if (kind == "qword") {
        if (!parseNumber(payload, ~0ull, number))
            return false;
        type = REG_QWORD;
        data.resize(8);
        qToLittleEndian<quint64>(number, data.data());
        return true;
    }
    if (kind.startsWith("hex(") && kind.endsWith(')')) {
        if (!parseNumber(kind.mid(4, kind.size() - 5), 0xFFFFFFFFull, number))
            return false;
        type = uint32_t(number);
        return parseHex(payload, data);
    }
    return false;
}

void writeValue(QByteArray &out, const RegValue &value)
{
    out += escapeRegistryText(value.name, true);
    out += '=';
    const QByteArray &data = value.data;
    if ((value.type == REG_SZ || value.type == REG_EXPAND_SZ) && data.size() % 2 == 0) {
        qsizetype units = data.size() / 2;
        const bool terminated =
            units > 0 && qFromLittleEndian<quint16>(data.constData() + 2 * (units - 1)) == 0;
        if (terminated)
            --units;
        out += value.type == REG_SZ ? "sz" : "expand";
        out += terminated ? "0:" : ":";
        out += escapeRegistryText(textFromUtf16Le(QByteArrayView(data).first(units * 2)), false);
    } else if (value.type == REG_DWORD && data.size() == 4) {
        out += "dword:" + QByteArray::number(qFromLittleEndian<quint32>(data.constData()));
    } else if (value.type == REG_QWORD && data.size() == 8) {
        out += "qword:" + QByteArray::number(qFromLittleEndian<quint64>(data.constData()));
    } else {
        out += "hex(" + QByteArray::number(value.type) + "):" + data.toHex();
    }
    out += '\n';
}

void writeNode(QByteArray &out, const RegNode &node, const QByteArray &path)
{
    out += '[' + path + "]\n";
    for (const RegValue &value : node.values)
        writeValue(out, value);
    out += '\n';
    for (const auto &entry : node.children) {
        const RegNode &child = *entry.second;
        const QByteArray childPath = path.isEmpty()
                                         ? escapeRegistryText(child.name, true)
                                         : path + '\\' + escapeRegistryText(child.name, true);
        writeNode(out, child, childPath);
    }
}

} // namespace

RegNode *RegNode::child(const QString &name) const
{
    const auto it = children.find(foldName(name));
    return it == children.end() ? nullptr : it->second.get();
}

RegNode *RegNode::addChild(const QString &name)
{
    auto node = std::make_unique<RegNode>();
    node->name = name;
    RegNode *raw = node.get();
    children[foldName(name)] = std::move(node);
    return raw;
}

bool RegNode::removeChild(const QString &name)
{
    return children.erase(foldName(name)) > 0;
}

const RegValue *RegNode::value(const QString &name) const
{
    const QString folded = foldName(name);
    for (const RegValue &v : values) {
        if (foldName(v.name) == folded)
            return &v;
    }
    return nullptr;
}

void RegNode::setValue(const QString &name, uint32_t type, const QByteArray &data)
{
    if (auto *existing = const_cast<RegValue *>(value(name))) {
        existing->type = type;
        existing->data = data;
        return;
    }
    values.push_back(RegValue{name, type, data});
}

bool RegNode::removeValue(const QString &name)
{
    const QString folded = foldName(name);
    const auto it = std::find_if(values.begin(), values.end(),
                                 [&](const RegValue &v) { return foldName(v.name) == folded; });
    if (it == values.end())
        return false;
    values.erase(it);
    return true;
}

std::unique_ptr<RegNode> RegNode::clone() const
{
    auto copy = std::make_unique<RegNode>();
    copy->name = name;
    copy->values = values;
    for (const auto &entry : children)
        copy->children[entry.first] = entry.second->clone();
    return copy;
}

QByteArray escapeRegistryText(const QString &text, bool isName)
{
    QByteArray out;
    out.reserve(text.size());
    const qsizetype last = text.size() - 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i < last && text.at(i + 1).isLowSurrogate()) {
            appendUtf8(out, QChar::surrogateToUcs4(c, text.at(i + 1).unicode()));
            ++i;
            continue;
        }
        if (QChar::isSurrogate(c)) {
            out += "%u" + QByteArray::number(c, 16).toUpper().rightJustified(4, '0');
            continue;
        }
        const bool edgeBlank = c == u' ' && (i == 0 || i == last);
        const bool nameSpecial = isName && (c == u'=' || c == u'[' || c == u']' || c == u'\\' ||
                                            (i == 0 && (c == u';' || c == u'#')));
        if (c < 0x20 || c == 0x7F || c == u'%' || edgeBlank || nameSpecial) {
            out += '%' + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
            continue;
        }
        appendUtf8(out, c);
    }
    return out;
}

QString unescapeRegistryText(const QByteArray &text)
{
    QString out;
    QByteArray pending;
    auto flush = [&] {
        out += QString::fromUtf8(pending);
        pending.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '%' && i + 5 < text.size() && text.at(i + 1) == 'u') {
            int code = 0;
            bool ok = true;
            for (int k = 2; k < 6; ++k) {
                const int d = hexDigit(text.at(i + k));
                ok = ok && d >= 0;
                code = code * 16 + std::max(d, 0);
            }
            if (ok) {
                flush();
                out += QChar(char16_t(code));
                i += 5;
                continue;
            }
        }
        if (c == '%' && i + 2 < text.size() && hexDigit(text.at(i + 1)) >= 0 &&
            hexDigit(text.at(i + 2)) >= 0) {
            pending.append(char(hexDigit(text.at(i + 1)) * 16 + hexDigit(text.at(i + 2))));
            i += 2;
            continue;
        }
        pending.append(c);
    }
    flush();
    return out;
}

void parseRegistryText(const QByteArray &text, RegNode &root)
{
    RegNode *current = &root;
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            current = &root;
            for (const QByteArray &part : line.mid(1, line.size() - 2).split('\\')) {
                if (part.isEmpty())
                    continue;
                const QString name = unescapeRegistryText(part);
                // A key's name holds no backslash (an escaped one would make a key no call
                // can open, as the calls split paths at it) and is not too long: such a
                // section is skipped with its values.
                if (name.size() > kMaxKeyNameLength || name.contains(u'\\')) {
                    current = nullptr;
                    break;
                }
                RegNode *next = current->child(name);
                current = next ? next : current->addChild(name);
            }
            continue;
        }
        QString name;
        uint32_t type = 0;
        QByteArray data;
        if (current && parseValue(line, name, type, data))
            current->setValue(name, type, data);
    }
}

QByteArray writeRegistryText(const RegNode &root)
{
    QByteArray out = "; Zentrel registry keys and values\n";
    writeNode(out, root, QByteArray());
    return out;
}

} // namespace zt::platform
