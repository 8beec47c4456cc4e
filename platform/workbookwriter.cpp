#include "platform/workbookwriter.h"

#include "platform/xstringescape.h"

#include <QFile>

#include <xlsxwriter.h>
#include <zip.h>

#include <cerrno>
#include <memory>
#include <sys/resource.h>
#include <utility>

namespace {

// The library's failures of a file: the system's reason (a full disk, a
// file-size limit) says more than the library's words.
bool IsFileError(lxw_error error)
{
    switch (error) {
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE: return true;
    default: return false;
    }
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The name of the root element of an XML part that starts with head.
QByteArray RootName(QByteArrayView head)
{
    qsizetype at = 0;
    for (;;) {
        while (at < head.size() && IsSpace(head[at]))
            ++at;
        if (!head.sliced(at).startsWith("<?"))
            break;
        const qsizetype end = head.indexOf("?>", at);
        if (end < 0)
            return {};
        at = end + 2;
    }
    if (at >= head.size() || head[at] != '<')
        return {};
    const qsizetype from = ++at;
    while (at < head.size() && !IsSpace(head[at]) && head[at] != '>' && head[at] != '/')
        ++at;
    return head.sliced(from, at - from).toByteArray();
}

struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// Why the workbook the library wrote at path is not whole; empty when it
// is. The library makes every part in a scratch file of the temporary
// folder and packs what it finds there without checking that its writes
// got there: a file-size limit or a full temporary folder cuts a part
// short, and the library still reports success. A part whole ends with
// the end of its root element.
QString WhyNotWhole(const QString& path)
{
    int error = 0;
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error));
    if (!archive) {
        zip_error_t why;
        zip_error_init_with_code(&why, error);
        const QString text = QString::fromUtf8(zip_error_strerror(&why));
        zip_error_fini(&why);
        return text;
    }
    constexpr qsizetype kHeadBytes = 512, kTailBytes = 256;
    QByteArray buffer(64 << 10, Qt::Uninitialized);
    const zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < entries; ++i) {
        const QString name = QString::fromUtf8(zip_get_name(archive.get(), zip_uint64_t(i), 0));
        if (!name.endsWith(u".xml") && !name.endsWith(u".rels"))
            continue;
        std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(archive.get(), zip_uint64_t(i), 0));
        if (!file)
            return name + QStringLiteral(": ") + QString::fromUtf8(zip_strerror(archive.get()));
        QByteArray head, tail;
        qint64 size = 0;
        zip_int64_t n = 0;
        while ((n = zip_fread(file.get(), buffer.data(), zip_uint64_t(buffer.size()))) > 0) {
            const QByteArrayView read(buffer.constData(), qsizetype(n));
            if (head.size() < kHeadBytes)
                head += read.first(std::min<qsizetype>(read.size(), kHeadBytes - head.size()));
            tail.append(read.last(std::min<qsizetype>(read.size(), kTailBytes)));
            tail = tail.right(kTailBytes);
            size += n;
        }
        if (n < 0)
            return name + QStringLiteral(": ") + QString::fromUtf8(zip_file_strerror(file.get()));
        const QByteArray root = RootName(head);
        if (!root.isEmpty() && tail.trimmed().endsWith("</" + root + '>'))
            continue;
        rlimit limit {};
        if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && rlim_t(size) >= limit.rlim_cur)
            return qt_error_string(EFBIG);
        return name + QStringLiteral(" was cut short in the temporary folder");
    }
    return {};
}

} // namespace

WorkbookWriter::WorkbookWriter(const QString& path) : m_file(path)
{
    const QString temp = m_file.TemporaryPath();
    if (temp.isEmpty())
        return;
    // The library writes its output by name: the save's new file beside the
    // target. Rows go to its scratch file as they come.
    lxw_workbook_options options {};
    options.constant_memory = LXW_TRUE;
    errno = 0;
    m_book = workbook_new_opt(QFile::encodeName(temp).constData(), &options);
    if (!m_book)
        m_file.Fail(SaveResult::CannotCreate, qt_error_string(errno ? errno : ENOMEM));
}

WorkbookWriter::~WorkbookWriter()
{
    // Closing is the library's only way to free a workbook; what it writes
    // goes with the save's new file.
    if (m_book)
        workbook_close(m_book);
}

void WorkbookWriter::Fail(const QString& why)
{
    if (m_failure.isEmpty())
        m_failure = why;
}

void WorkbookWriter::AddSheet(const QString& name)
{
    m_sheet = nullptr;
    if (!m_book || !m_failure.isEmpty())
        return;
    const QByteArray utf8 = name.toUtf8();
    const lxw_error refused = workbook_validate_sheet_name(m_book, utf8.constData());
    errno = 0;
    if (refused == LXW_NO_ERROR)
        m_sheet = workbook_add_worksheet(m_book, utf8.constData());
    // A sheet with a valid name fails for its scratch file.
    if (!m_sheet)
        Fail(QStringLiteral("sheet \"%1\": %2")
                 .arg(name, refused != LXW_NO_ERROR ? QString::fromUtf8(lxw_strerror(refused))
                                                    : qt_error_string(errno ? errno : EIO)));
}

void WorkbookWriter::SetText(int row, int column, const QString& text)
{
    if (!m_sheet || !m_failure.isEmpty() || text.isEmpty())
        return;
    // The library escapes control characters but not a text that reads as
    // an escape: every escape is made here, so that what it writes reads
    // back as the text.
    const lxw_error error = row >= 1 && column >= 1
                                ? worksheet_write_string(m_sheet, lxw_row_t(row - 1), lxw_col_t(column - 1),
                                                         EscapeXstring(text).toUtf8().constData(), nullptr)
                                : LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
    if (error != LXW_NO_ERROR)
        Fail(QStringLiteral("row %1, column %2: %3").arg(row).arg(column).arg(QString::fromUtf8(lxw_strerror(error))));
}

bool WorkbookWriter::Save(QString* reason)
{
    if (m_book) {
        errno = 0;
        const lxw_error closed = workbook_close(std::exchange(m_book, nullptr));
        const int closeErrno = errno;
        if (!m_failure.isEmpty())
            m_file.Fail(SaveResult::WriteFailed, m_failure);
        else if (closed != LXW_NO_ERROR)
            m_file.Fail(SaveResult::WriteFailed, IsFileError(closed) && closeErrno
                                                     ? qt_error_string(closeErrno)
                                                     : QString::fromUtf8(lxw_strerror(closed)));
        else if (const QString why = WhyNotWhole(m_file.TemporaryPath()); !why.isEmpty())
            m_file.Fail(SaveResult::WriteFailed, why);
    }
    const bool saved = m_file.Commit() == SaveResult::Saved;
    if (reason)
        *reason = m_file.Reason();
    return saved;
}
