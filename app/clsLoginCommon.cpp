#include "clsLoginCommon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

#include <fcntl.h>
#include <sys/stat.h>
#include <stdexcept>
#include <unistd.h>

#include "session/ErrorBox.h"

namespace {

constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

void error(const char* procedure)
{
    gErrorBox("clsLoginCommon", procedure);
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

// Opens the file for appending and closes it: creates a missing file empty
// (mode 0600) and fails where the file or folder is not writable.
bool touchForAppend(const QString& path)
{
    makeFolder(path);
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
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
    if (!touchForAppend(m_path)) {
        error("gLoginDataRead");
        return false;
    }
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        error("gLoginDataRead");
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();

    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        error("gLoginDataRead");
        return false;
    }
    if (text.isEmpty())
        return true;

    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast(); // the terminator of the last line
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Characters, not UTF-16 units: a line shorter than "a,b,c" is not one.
        const bool tooShort = line.toUcs4().size() < 5;
        const int first = line.indexOf(QLatin1Char(','));
        const int second = first < 0 ? -1 : line.indexOf(QLatin1Char(','), first + 1);
        if (tooShort || second < 0) {
            error("gLoginDataRead");
            return false;
        }
        // A comma after the second belongs to the password.
        LoginRow r{line.left(first), line.mid(first + 1, second - first - 1), line.mid(second + 1)};
        if (r.TNS_NAME.isEmpty() || r.USER_NAME.isEmpty() || r.PASSWORD.isEmpty()) {
            error("gLoginDataRead");
            return false;
        }
        m_rows.push_back(std::move(r));
    }
    return true;
}

bool clsLoginCommon::gLoginDataWrite()
{
    makeFolder(m_path);
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        error("gLoginDataWrite");
        return false;
    }
    file.setPermissions(kOwnerOnly);
    QByteArray out;
    for (const LoginRow& r : m_rows)
        out += (r.TNS_NAME + QLatin1Char(',') + r.USER_NAME + QLatin1Char(',') + r.PASSWORD).toUtf8() + "\r\n";
    if (file.write(out) != out.size() || !file.commit()) {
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
        && !hasBreak(tnsName) && !hasBreak(userName) && !hasBreak(password);
}
