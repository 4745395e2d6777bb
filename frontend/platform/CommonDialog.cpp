#include "platform/CommonDialog.h"

#include "platform/RuntimeError.h"
#include "platform/Ui.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

CommonDialog::CommonDialog(const QString& name, QObject* parent) : QObject(parent)
{
    setObjectName(name);
}

void CommonDialog::ShowOpen()
{
    show(false);
}

void CommonDialog::ShowSave()
{
    show(true);
}

void CommonDialog::show(bool save)
{
    FileDialogRequest request;
    request.kind = save ? FileDialogRequest::Kind::Save : FileDialogRequest::Kind::Open;
    request.title = DialogTitle;
    request.filter = Filter;
    request.filterIndex = FilterIndex;
    request.initialDir = InitDir;
    request.fileName = FileName;
    request.defaultExt = DefaultExt;
    request.fileMustExist = FileMustExist;
    request.pathMustExist = PathMustExist;
    request.overwritePrompt = OverwritePrompt;
    request.hideReadOnly = HideReadOnly;
    // The dialog opens over the window that keeps it.
    for (QObject* owner = parent(); owner && !request.parent; owner = owner->parent())
        request.parent = qobject_cast<QWidget*>(owner);

    const FileDialogResult result = ui().fileDialog(request);
    if (result.cancelled) {
        FileName.clear();
        FileTitle.clear();
        if (CancelError)
            raiseError(ErrorNumber::CancelSelected);
        return;
    }

    QString chosen = result.fileName;
    QString title = QFileInfo(chosen).fileName();
    // A name typed without extension gets the default one, as the dialog adds
    // it; an Open keeps a file that is there under the name as given, so a
    // card file without extension can be chosen.
    QString ext = DefaultExt;
    if (ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    if (!ext.isEmpty() && !title.contains(QLatin1Char('.')) && (save || !QFileInfo::exists(chosen))) {
        chosen += QLatin1Char('.') + ext;
        title += QLatin1Char('.') + ext;
    }
    FileName = chosen;
    FileTitle = title;
    if (!NoChangeDir) {
        const QString folder = QFileInfo(chosen).absolutePath();
        QDir::setCurrent(folder);
    }
}

QString folderOf(const QString& fullName, const QString& fileTitle)
{
    return fullName.left(fullName.size() - fileTitle.size());
}
