/*
 * Sets the application name and XDG_CONFIG_HOME to point at a temporary folder while the object
 * lives, and restores both when it ends; write and read use Login.txt in that folder's Sennavik
 * subfolder.
 */
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "app/clsLoginCommon.h"

// Points the saved-connection file at a temporary configuration folder while
// it lives.
class ConfigFolder {
public:
    ConfigFolder()
    {
        m_oldName = QCoreApplication::applicationName();
        m_oldXdg = qgetenv("XDG_CONFIG_HOME");
        QCoreApplication::setApplicationName(QStringLiteral("Sennavik"));
        qputenv("XDG_CONFIG_HOME", m_dir.path().toUtf8());
    }
    ~ConfigFolder()
    {
        QCoreApplication::setApplicationName(m_oldName);
        // An unset variable and an empty one read back alike here, so in both cases it ends unset.
        if (m_oldXdg.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_oldXdg);
    }
    QString root() const { return m_dir.path(); }
    QString loginFile() const { return m_dir.path() + QStringLiteral("/Sennavik/Login.txt"); }

    void write(const QByteArray& bytes) const
    {
        // The Sennavik subfolder must exist first, or opening Login.txt for writing fails.
        QDir().mkpath(m_dir.path() + QStringLiteral("/Sennavik"));
        QFile f(loginFile());
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    QByteArray read() const
    {
        QFile f(loginFile());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

private:
    QTemporaryDir m_dir;
    QString m_oldName;
    QByteArray m_oldXdg;
};
