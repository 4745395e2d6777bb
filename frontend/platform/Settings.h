// The per-user settings store of the application "Mero 2000": sections are
// groups, so "Startup"/"Left" is the key Startup/Left.
#pragma once

#include <QString>

inline constexpr const char* SettingsApplication = "Mero 2000";

QString GetSetting(const QString& section, const QString& key, const QString& defaultValue = QString());
void SaveSetting(const QString& section, const QString& key, const QString& value);

// Where the settings are kept, as the user would look for them: the file's
// path (on Windows, the registry key).
QString settingsLocation();

// Tests keep their settings in an INI file of their own; the empty text
// returns to the user's store.
void setSettingsFile(const QString& iniPath);

// The folder a file dialog starts in when nothing is stored: the user's home
// folder, with its trailing separator.
QString defaultFolder();
