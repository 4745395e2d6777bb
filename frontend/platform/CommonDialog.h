// A file-dialog object kept by a window between showings, as the windows use
// it: set its title, filter, folder and options, show it as an Open or Save
// dialog, then read the chosen full name and its title (the name without
// folder). The dialog itself is shown through the Ui service, over the window
// that owns this object.
#pragma once

#include <QObject>
#include <QString>

class CommonDialog : public QObject {
    Q_OBJECT
public:
    explicit CommonDialog(const QString& name, QObject* parent = nullptr);

    QString DialogTitle;
    QString Filter;          // "Description (*.ext)|*.ext|..."
    int FilterIndex = 1;
    QString InitDir;
    QString FileName;        // proposed before showing, chosen full path after
    QString FileTitle;       // the chosen file's name without folder
    QString DefaultExt;      // "tvk"
    bool FileMustExist = false;
    bool PathMustExist = false;
    bool OverwritePrompt = false;
    bool HideReadOnly = false;
    // On Cancel raise "Cancel was selected." (32755) instead of returning with
    // an empty FileName.
    bool CancelError = false;
    // A choice makes the chosen file's folder the current folder, unless this is set.
    bool NoChangeDir = false;

    // Show the dialog; afterwards FileName/FileTitle hold the choice, or are
    // empty after a Cancel (unless CancelError raises).
    void ShowOpen();
    void ShowSave();

private:
    void show(bool save);
};

// The folder of `fullName` keeping its trailing separator: the full name
// without its last characters as long as `fileTitle`.
QString folderOf(const QString& fullName, const QString& fileTitle);
