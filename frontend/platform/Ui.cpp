#include "platform/Ui.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <memory>

Ui::~Ui() = default;

namespace {
Ui* installed = nullptr;
QPointer<QWidget> mainWindow;

Ui& qtUi()
{
    static QtUi instance;
    return instance;
}
} // namespace

Ui& ui()
{
    return installed ? *installed : qtUi();
}

void setUi(Ui* service)
{
    installed = service;
}

MsgAnswer MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title, QWidget* parent)
{
    return ui().msgBox(text, buttons, icon, title, parent);
}

void setMainWindow(QWidget* window)
{
    mainWindow = window;
}

QWidget* boxParent(QWidget* caller)
{
    // A hidden window would place the box where the user sees nothing of it.
    if (caller && caller->window()->isVisible())
        return caller->window();
    if (QWidget* active = QApplication::activeWindow())
        return active;
    if (mainWindow && mainWindow->isVisible())
        return mainWindow;
    return nullptr;
}

namespace {
struct ButtonSet {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
};

ButtonSet buttonSet(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OK: return {QMessageBox::Ok, QMessageBox::Ok};
    case MsgButtons::OKCancel: return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok};
    case MsgButtons::AbortRetryIgnore:
        return {QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, QMessageBox::Abort};
    case MsgButtons::YesNoCancel:
        return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes};
    case MsgButtons::YesNo: return {QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes};
    case MsgButtons::RetryCancel: return {QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry};
    }
    return {QMessageBox::Ok, QMessageBox::Ok};
}

QMessageBox::Icon qtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

MsgAnswer answerOf(int button)
{
    switch (button) {
    case QMessageBox::Ok: return MsgAnswer::OK;
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    case QMessageBox::Abort: return MsgAnswer::Abort;
    case QMessageBox::Retry: return MsgAnswer::Retry;
    case QMessageBox::Ignore: return MsgAnswer::Ignore;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    default: return MsgAnswer::Cancel;
    }
}
} // namespace

MsgAnswer QtUi::msgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                       QWidget* parent)
{
    const ButtonSet set = buttonSet(buttons);
    QMessageBox box(qtIcon(icon), title, text, set.buttons, boxParent(parent));
    box.setDefaultButton(set.defaultButton);
    // A message box always shows the ordinary arrow, even under the hourglass.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = box.exec();
    QApplication::restoreOverrideCursor();
    return answerOf(result);
}

QStringList qtNameFilters(const QString& pipeFilter)
{
    QStringList filters;
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        description.remove(QRegularExpression(QStringLiteral("\\s*\\([^)]*\\)\\s*$")));
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
        }
        filters << QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' ')));
    }
    return filters;
}

FileDialogResult QtUi::fileDialog(const FileDialogRequest& request)
{
    QFileDialog dialog(boxParent(request.parent), request.title, request.initialDir);
    const bool save = request.kind == FileDialogRequest::Kind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(!save && request.fileMustExist ? QFileDialog::ExistingFile
                                                      : QFileDialog::AnyFile);
    // Qt's dialogs have no "open as read-only" check box, so hideReadOnly
    // needs nothing here; QFileDialog::ReadOnly would instead forbid making
    // or renaming folders in the dialog.
    QFileDialog::Options options;
    if (!request.overwritePrompt)
        options |= QFileDialog::DontConfirmOverwrite;
    dialog.setOptions(options);
    const QStringList filters = qtNameFilters(request.filter);
    dialog.setNameFilters(filters);
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    // An Open dialog leaves the default extension to the caller, which adds it
    // only to a name that is not there as given: Qt would add it to an
    // existing file without extension too.
    if (save) {
        QString suffix = request.defaultExt;
        if (suffix.startsWith(QLatin1Char('.')))
            suffix.remove(0, 1);
        dialog.setDefaultSuffix(suffix);
    }
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);

    // The dialog wants the arrow, whatever pointer the caller has set.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int accepted = dialog.exec();
    QApplication::restoreOverrideCursor();

    FileDialogResult result;
    if (accepted == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        result.cancelled = false;
        result.fileName = dialog.selectedFiles().constFirst();
    }
    return result;
}

void QtUi::setMousePointer(MousePointer pointer)
{
    if (pointer == MousePointer::Hourglass) {
        if (overrides_ == 0) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            ++overrides_;
        }
        return;
    }
    while (overrides_ > 0) {
        QApplication::restoreOverrideCursor();
        --overrides_;
    }
}

MousePointer QtUi::mousePointer() const
{
    return overrides_ > 0 ? MousePointer::Hourglass : MousePointer::Default;
}

QString QtUi::clipboardText() const
{
    return QApplication::clipboard()->text();
}

void QtUi::setClipboardText(const QString& text)
{
    QApplication::clipboard()->setText(text);
}

void QtUi::clearClipboard()
{
    QApplication::clipboard()->clear();
}
