#include "Panovex/Files/FileWatchNotice.h"

#include "Panovex/Files/FileWatch.h"

#include <utility>

namespace kvx {

CFileWatchNotice::CFileWatchNotice()
    : CFileWatchNotice(0, 0, {})
{}

CFileWatchNotice::CFileWatchNotice(unsigned int data, int id, QString path)
    : QEvent(QEvent::Type(CFileWatch::NoticeType()))
    , m_data(data)
    , m_id(id)
    , m_path(std::move(path))
{}

CFileWatchNotice::~CFileWatchNotice() = default;

} // namespace kvx
