#pragma once
// The pickers' tests: the notices a picker sends its owner, heard from a picker's making to
// the end of the case, in order, as "close:value", "ok:value", "cancel:value" and
// "change:value".

#include "Panovex/Controls/XBasePicker.h"

#include <QtCore/QObject>

#include <cstdint>
#include <string>
#include <vector>

namespace kvx::test {

class CPickerNotices
{
public:
    /// Hears `picker`'s notices; its selection changes too unless `changes` is false.
    explicit CPickerNotices(CXBasePicker &picker, bool changes = true)
    {
        m_links = {
            QObject::connect(&picker, &CXBasePicker::pickerClose,
                             [this](std::uintptr_t v, int) { add("close", v); }),
            QObject::connect(&picker, &CXBasePicker::selEndOk,
                             [this](std::uintptr_t v, int) { add("ok", v); }),
            QObject::connect(&picker, &CXBasePicker::selEndCancel,
                             [this](std::uintptr_t v, int) { add("cancel", v); }),
        };
        if (changes)
            m_links.push_back(QObject::connect(&picker, &CXBasePicker::selChange,
                                               [this](std::uintptr_t v, int) { add("change", v); }));
    }
    ~CPickerNotices()
    {
        for (const QMetaObject::Connection &link : m_links)
            QObject::disconnect(link);
    }
    CPickerNotices(const CPickerNotices &) = delete;
    CPickerNotices &operator=(const CPickerNotices &) = delete;

    std::vector<std::string> seen;

private:
    void add(const char *what, std::uintptr_t value)
    {
        seen.push_back(std::string(what) + ":" + std::to_string(value));
    }
    std::vector<QMetaObject::Connection> m_links;
};

} // namespace kvx::test
