/*
 * Reads and writes string settings as section/key values, opening a fresh QSettings for every
 * call. That is an INI file when setSettingsFile has named one, or else the platform's native
 * per-user store.
 */
#include "platform/Settings.h"

#include <QDir>
#include <QSettings>
#include <memory>

namespace {
QString& overrideFile()
{
    // Empty means the native store.
    static QString path;
    return path;
}

std::unique_ptr<QSettings> store()
{
    if (!overrideFile().isEmpty())
        return std::make_unique<QSettings>(overrideFile(), QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QString::fromLatin1(SettingsApplication),
                                       QString::fromLatin1(SettingsApplication));
}

QString keyPath(const QString& section, const QString& key)
{
    return section + QLatin1Char('/') + key;
}
} // namespace

QString GetSetting(const QString& section, const QString& key, const QString& defaultValue)
{
    return store()->value(keyPath(section, key), defaultValue).toString();
}

void SaveSetting(const QString& section, const QString& key, const QString& value)
{
    auto settings = store();
    settings->setValue(keyPath(section, key), value);
    // Written out now, before the object is destroyed on return.
    settings->sync();
}

QString settingsLocation()
{
    return QDir::toNativeSeparators(store()->fileName());
}

void setSettingsFile(const QString& iniPath)
{
    overrideFile() = iniPath;
}

QString defaultFolder()
{
    QString home = QDir::homePath();
    // Ensures a trailing separator, e.g. /home/user becomes /home/user/, so a file name can be
    // appended directly.
    if (!home.endsWith(QLatin1Char('/')))
        home += QLatin1Char('/');
    return home;
}
