/*
 * Routes every message box, file dialog, pointer change and clipboard call through one Ui service:
 * the one given to setUi, or else a QtUi built on first use. QtUi turns the program's own button,
 * icon and pipe-filter forms into QMessageBox and QFileDialog settings, then maps the pressed
 * button back to a MsgAnswer. Boxes and dialogs take their parent from boxParent, whose last
 * fallback needs setMainWindow to have been called. Each modal exec is wrapped in an arrow
 * override cursor, pushed before and popped after, so the hourglass counted in overrides_ is left
 * balanced.
 */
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
// Not owned; while nullptr, the function-local QtUi is used.
Ui* installed = nullptr;
// QPointer turns null when the main window is destroyed, so boxParent cannot hand out a deleted
// widget.
QPointer<QWidget> mainWindow;

Ui& qtUi()
{
    // Built on the first call to ui() with nothing installed, and kept until the program ends.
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
    // Reached also when the caller's window is hidden, so a box raised from a hidden window goes
    // to whichever window is active.
    if (QWidget* active = QApplication::activeWindow())
        return active;
    if (mainWindow && mainWindow->isVisible())
        return mainWindow;
    return nullptr;
}

namespace {
// The buttons of a box, in the order they are named.
QList<MsgAnswer> buttonsOf(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OK:
        return {MsgAnswer::OK};
    case MsgButtons::OKCancel:
        return {MsgAnswer::OK, MsgAnswer::Cancel};
    case MsgButtons::AbortRetryIgnore:
        return {MsgAnswer::Abort, MsgAnswer::Retry, MsgAnswer::Ignore};
    case MsgButtons::YesNoCancel:
        return {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel};
    case MsgButtons::YesNo:
        return {MsgAnswer::Yes, MsgAnswer::No};
    case MsgButtons::RetryCancel:
        return {MsgAnswer::Retry, MsgAnswer::Cancel};
    }
    // Reached only for a value outside the enum; the box then shows a single OK.
    return {MsgAnswer::OK};
}

QMessageBox::StandardButton qtButton(MsgAnswer answer)
{
    switch (answer) {
    case MsgAnswer::OK:
        return QMessageBox::Ok;
    case MsgAnswer::Cancel:
        return QMessageBox::Cancel;
    case MsgAnswer::Abort:
        return QMessageBox::Abort;
    case MsgAnswer::Retry:
        return QMessageBox::Retry;
    case MsgAnswer::Ignore:
        return QMessageBox::Ignore;
    case MsgAnswer::Yes:
        return QMessageBox::Yes;
    case MsgAnswer::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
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

// The answer of the button a box was closed with; Cancel when it was closed
// without one.
MsgAnswer answerOf(int button)
{
    // Every StandardButton value is distinct, so the order of this list does not change the
    // result.
    for (MsgAnswer answer : {MsgAnswer::OK, MsgAnswer::Cancel, MsgAnswer::Abort, MsgAnswer::Retry, MsgAnswer::Ignore,
                             MsgAnswer::Yes, MsgAnswer::No})
        if (qtButton(answer) == button)
            return answer;
    return MsgAnswer::Cancel;
}
} // namespace

MsgAnswer defaultButtonOf(MsgButtons buttons, std::optional<MsgAnswer> requested)
{
    const QList<MsgAnswer> shown = buttonsOf(buttons);
    // buttonsOf never returns an empty list, so first() always has an element. For example, YesNo
    // with Cancel requested gives shown = {Yes, No}; Cancel is not in it, so the default is Yes.
    return requested && shown.contains(*requested) ? *requested : shown.first();
}

MsgAnswer QtUi::msgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title, QWidget* parent,
                       std::optional<MsgAnswer> defaultButton)
{
    QMessageBox::StandardButtons shown;
    // The flags are OR'd together; QMessageBox places them in its own platform order, not the
    // order listed.
    for (MsgAnswer button : buttonsOf(buttons))
        shown |= qtButton(button);
    QMessageBox box(qtIcon(icon), title, text, shown, boxParent(parent));
    box.setDefaultButton(qtButton(defaultButtonOf(buttons, defaultButton)));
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
    // Entries are taken in description/pattern pairs; an odd trailing description with no pattern
    // is dropped. For example, "A (*.tvk)|*.tvk|All Files (*.*)|*.*" becomes "A (*.tvk)" and "All
    // Files (*)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        // Strips the trailing "(...)" from the description, since the patterns are appended again
        // below and would otherwise appear twice.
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
    // filterIndex is 1-based; a value out of range leaves Qt's first filter selected.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    // An Open dialog leaves the default extension to the caller, which adds it
    // only to a name that is not there as given: Qt would add it to an
    // existing file without extension too.
    if (save) {
        QString suffix = request.defaultExt;
        // setDefaultSuffix takes the suffix without its dot: ".tvk" becomes "tvk".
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
    // On rejection the result keeps cancelled = true and an empty fileName.
    if (accepted == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        result.cancelled = false;
        result.fileName = dialog.selectedFiles().constFirst();
    }
    return result;
}

void QtUi::setMousePointer(MousePointer pointer)
{
    if (pointer == MousePointer::Hourglass) {
        // Repeated Hourglass requests push at most one override, so overrides_ here goes only from
        // 0 to 1.
        if (overrides_ == 0) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            ++overrides_;
        }
        return;
    }
    // Any other pointer pops every override this service pushed; the arrows pushed around boxes
    // and dialogs are popped by those calls themselves and are not counted.
    while (overrides_ > 0) {
        QApplication::restoreOverrideCursor();
        --overrides_;
    }
}

MousePointer QtUi::mousePointer() const
{
    // Reflects only this service's own pushes, not an arrow pushed while a box is open.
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
