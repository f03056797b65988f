#pragma once

#include <QString>
#include <vector>

// The saved-connection file Login.txt in the user's configuration folder: one
// connection a line, "TNS,USER,PASSWORD" and CR LF, UTF-8, newest first. The
// file holds passwords, so it is created readable by its owner only and
// replaced atomically (a failed write never empties it).
class clsLoginCommon {
public:
    void Initialize();
    void gSetLoginData(const QString& tnsName, const QString& userName, const QString& password);
    // Appends the file's entries (creating an empty file when there is none).
    // A line the format does not allow fails the whole read, as does a path
    // that is no regular file (a FIFO, a device, a folder, a link loop),
    // refused without being opened, never waited on and never written. A file past
    // kMaxFileBytes or kMaxRows is refused whole, before its rows are kept,
    // with oversizedMessage() and the figures in the error log.
    bool gLoginDataRead();
    // The same read without a box or a log line, for a caller that only shows
    // what the file holds.
    bool readQuietly();

    // Far above any list of saved connections a person keeps, and small
    // enough to be read and listed at once.
    static constexpr int kMaxRows = 10000;
    static constexpr qint64 kMaxFileBytes = 4 << 20;
    static QString oversizedMessage();
    bool gLoginDataWrite();
    // The current entry: updates the password of a saved TNS/user pair, or
    // becomes the first entry.
    bool gLoginDataAdd();
    bool gLoginDataDelete(int index);
    int rownum() const;

    // An index outside 0 .. rownum() - 1 throws std::out_of_range.
    const QString& USER_NAME(int index) const;
    const QString& PASSWORD(int index) const;
    const QString& TNS_NAME(int index) const;

    // Whether a connection can be written as a line that a later read accepts:
    // no field empty, no comma in the TNS or user name, no line break anywhere.
    static bool isStorable(const QString& tnsName, const QString& userName, const QString& password);

    // The file: <AppConfigLocation>/Login.txt.
    static QString filePath();

    struct LoginRow {
        QString TNS_NAME, USER_NAME, PASSWORD;
    };

private:
    const LoginRow& row(int index) const;
    bool read(bool report);

    QString m_path;
    std::vector<LoginRow> m_rows;
    LoginRow m_current;
};
