#include "clsLoginCommon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/oradb/ErrorLog.h"
#include "platform/oradb/RepositoryLocator.h"
#include "platform/ui/MessageService.h"
#include "session/ErrorBox.h"

namespace {

constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The longest row a saved connection makes: a connect identifier of up to
// 4 KB (a full descriptor), a user name and a password (128 bytes each in
// the latest Oracle releases), two commas.
constexpr qsizetype kMaxRowBytes = 4096 + 128 + 128 + 2;

void error(const char* procedure)
{
    showErrorBox("clsLoginCommon", procedure);
}

// A file past the bounds is refused whole and left as it is: the user is told
// why (the generic box would not say), the log keeps the figures.
void refuseOversized(const QString& path, const std::string& what)
{
    oradb::logLine("(clsLoginCommon){gLoginDataRead} " + QFile::encodeName(path).toStdString() + ": " + what
                   + ", past the bound of " + std::to_string(clsLoginCommon::kMaxRows) + " rows and "
                   + std::to_string(clsLoginCommon::kMaxFileBytes) + " bytes; the file is not read and left as it is");
    ui::MsgBox(clsLoginCommon::oversizedMessage().toStdString(), ui::MsgIcon::Critical);
}

// Creates the file's folder and any missing parent owner-only (0700), whatever
// the umask: the folder holds saved passwords.
void makeFolder(const QString& path)
{
    const QByteArray native = QFile::encodeName(QFileInfo(path).absolutePath());
    for (qsizetype i = 1; i <= native.size(); ++i) {
        if (i == native.size() || native[i] == '/')
            ::mkdir(native.left(i).constData(), 0700);
    }
}

// What stands at the path when it is not a regular file (it may be a
// symbolic link to one), or nothing. Asked without opening it: opening a FIFO
// waits for its other end, and a device may act on being opened.
std::optional<std::string> notAFileAt(const QByteArray& native)
{
    struct stat st {};
    if (::stat(native.constData(), &st) != 0) {
        const int cause = errno;
        if (cause == ENOENT)
            return std::nullopt; // missing: created empty by the read
        return std::string("cannot be reached (") + std::strerror(cause) + ")";
    }
    return oradb::notARegularFile(st);
}

bool isRegular(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// Opens the file for appending and closes it, creating a missing file empty
// (mode 0600), then opens it for reading: the descriptor, or -1 where the file
// or folder is not writable or the file cannot be read. Nothing here waits:
// what is not a regular file is refused before it is opened, and both opens
// are non-blocking, should a FIFO take the file's place in between.
int openForRead(const QString& path, bool report)
{
    makeFolder(path);
    const QByteArray native = QFile::encodeName(path);
    if (const auto what = notAFileAt(native)) {
        if (report)
            oradb::logLine("(clsLoginCommon){gLoginDataRead} " + native.toStdString() + ": " + *what
                           + "; it is neither read nor written");
        return -1;
    }
    const int append = ::open(native.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0600);
    if (append < 0)
        return -1;
    const bool regular = isRegular(append);
    ::close(append);
    if (!regular)
        return -1;
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0 && !isRegular(fd)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

QString clsLoginCommon::filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/Login.txt");
}

void clsLoginCommon::Initialize()
{
    m_path = filePath();
    m_rows.clear();
}

void clsLoginCommon::gSetLoginData(const QString& tnsName, const QString& userName, const QString& password)
{
    m_current = {tnsName, userName, password};
}

bool clsLoginCommon::gLoginDataRead()
{
    return read(true);
}

bool clsLoginCommon::readQuietly()
{
    return read(false);
}

bool clsLoginCommon::read(bool report)
{
    const auto fail = [report] {
        if (report)
            error("gLoginDataRead");
        return false;
    };
    const auto refuse = [&](const std::string& what) {
        if (report)
            refuseOversized(m_path, what);
        return false;
    };
    const int fd = openForRead(m_path, report);
    if (fd < 0)
        return fail();
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail();
    }
    // Bounded before a byte is read: a file of millions of rows would hold
    // the login window for a long while and take gigabytes.
    if (file.size() > kMaxFileBytes)
        return refuse(std::to_string(file.size()) + " bytes");
    // Rows end at CR LF, a lone LF or a lone CR (a file saved by an editor
    // of another system); a UTF-8 byte-order mark before the first is skipped.
    // The file is read a block at a time: a row longer than any saved
    // connection can be fails as soon as it passes that length.
    QByteArray row;
    bool afterCr = false, first = true;
    const auto takeRow = [&]() {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString line = utf8.decode(row);
        row.clear();
        if (utf8.hasError())
            return false;
        // Characters, not UTF-16 units: a line shorter than "a,b,c" is not one.
        const bool tooShort = line.toUcs4().size() < 5;
        const qsizetype comma1 = line.indexOf(QLatin1Char(','));
        const qsizetype comma2 = comma1 < 0 ? -1 : line.indexOf(QLatin1Char(','), comma1 + 1);
        if (tooShort || comma2 < 0)
            return false;
        // A comma after the second belongs to the password.
        LoginRow r{line.left(comma1), line.mid(comma1 + 1, comma2 - comma1 - 1), line.mid(comma2 + 1)};
        if (r.TNS_NAME.isEmpty() || r.USER_NAME.isEmpty() || r.PASSWORD.isEmpty())
            return false;
        m_rows.push_back(std::move(r));
        return true;
    };
    // The rows and the bytes read, counted as they come (the file may grow
    // while it is read).
    const std::size_t firstRow = m_rows.size();
    qint64 bytesRead = 0;
    const auto oversized = [&]() {
        std::string what;
        if (m_rows.size() - firstRow > static_cast<std::size_t>(kMaxRows))
            what = "more than " + std::to_string(kMaxRows) + " rows";
        else if (bytesRead > kMaxFileBytes)
            what = "more than " + std::to_string(kMaxFileBytes) + " bytes";
        else
            return false;
        m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(firstRow), m_rows.end());
        refuse(what);
        return true;
    };
    while (true) {
        QByteArray block = file.read(64 * 1024);
        if (block.isEmpty())
            break;
        bytesRead += block.size();
        if (first && block.startsWith("\xEF\xBB\xBF"))
            block.remove(0, 3);
        first = false;
        for (const char c : block) {
            if (c == '\n' && afterCr) {
                afterCr = false; // the LF of a CR LF
                continue;
            }
            afterCr = c == '\r';
            if (c == '\r' || c == '\n') {
                if (!takeRow())
                    return fail();
                if (oversized())
                    return false;
                continue;
            }
            row += c;
            if (row.size() > kMaxRowBytes)
                return fail();
        }
    }
    if (file.error() != QFileDevice::NoError || (!row.isEmpty() && !takeRow()))
        return fail();
    return !oversized();
}

QString clsLoginCommon::oversizedMessage()
{
    return QStringLiteral("Login.txtが上限(%1件、%2MB)を超えているため接続データを読み込めませんでした")
        .arg(kMaxRows)
        .arg(kMaxFileBytes >> 20);
}

bool clsLoginCommon::gLoginDataWrite()
{
    makeFolder(m_path);
    // Only a regular file is replaced: a FIFO, a device or a folder in its
    // place (or a link to one) is left alone.
    if (notAFileAt(QFile::encodeName(m_path))) {
        error("gLoginDataWrite");
        return false;
    }
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        error("gLoginDataWrite");
        return false;
    }
    file.setPermissions(kOwnerOnly);
    QByteArray out;
    for (const LoginRow& r : m_rows)
        out += (r.TNS_NAME + QLatin1Char(',') + r.USER_NAME + QLatin1Char(',') + r.PASSWORD).toUtf8() + "\r\n";
    // The bytes are buffered: a write the disk refuses (full, past a quota
    // or a size limit) shows only in the flush, which commit() alone would
    // not count as a failure, putting a cut file in place of the old one.
    if (file.write(out) != out.size() || !file.flush() || !file.commit()) {
        error("gLoginDataWrite");
        return false;
    }
    QFile::setPermissions(m_path, kOwnerOnly);
    return true;
}

bool clsLoginCommon::gLoginDataAdd()
{
    bool saved = false;
    for (LoginRow& r : m_rows) {
        if (r.TNS_NAME == m_current.TNS_NAME && r.USER_NAME == m_current.USER_NAME) {
            saved = true;
            r.PASSWORD = m_current.PASSWORD;
        }
    }
    if (!saved)
        m_rows.insert(m_rows.begin(), m_current);
    return true;
}

bool clsLoginCommon::gLoginDataDelete(int index)
{
    if (index < 0 || index >= rownum()) {
        error("gLoginDataDelete");
        return false;
    }
    m_rows.erase(m_rows.begin() + index);
    return true;
}

int clsLoginCommon::rownum() const
{
    return static_cast<int>(m_rows.size());
}

const clsLoginCommon::LoginRow& clsLoginCommon::row(int index) const
{
    if (index < 0 || index >= rownum())
        throw std::out_of_range("clsLoginCommon: no entry " + std::to_string(index));
    return m_rows[static_cast<std::size_t>(index)];
}

const QString& clsLoginCommon::USER_NAME(int index) const { return row(index).USER_NAME; }
const QString& clsLoginCommon::PASSWORD(int index) const { return row(index).PASSWORD; }
const QString& clsLoginCommon::TNS_NAME(int index) const { return row(index).TNS_NAME; }

bool clsLoginCommon::isStorable(const QString& tnsName, const QString& userName, const QString& password)
{
    auto hasBreak = [](const QString& s) {
        return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n'));
    };
    return !tnsName.isEmpty() && !userName.isEmpty() && !password.isEmpty()
        && !tnsName.contains(QLatin1Char(',')) && !userName.contains(QLatin1Char(','))
        && !hasBreak(tnsName) && !hasBreak(userName) && !hasBreak(password)
        && (tnsName + userName + password).toUtf8().size() + 2 <= kMaxRowBytes;
}
