// The user-interface services the windows use in place of calling Qt's
// dialogs directly: message boxes, the Open and Save dialogs, the
// application-wide mouse pointer and the clipboard. The program installs the
// Qt implementation; tests install a ScriptedUi that records every message
// and answers from a script.
#pragma once

#include <QString>

enum class MsgButtons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgAnswer { OK, Cancel, Abort, Retry, Ignore, Yes, No };
enum class MousePointer { Default, Hourglass };

// What a file dialog is asked to show. The filter is in the pipe form
// "Description (*.ext)|*.ext|All Files (*.*)|*.*".
struct FileDialogRequest {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    QString title;
    QString filter;
    int filterIndex = 1;          // 1-based entry of the filter shown first
    QString initialDir;           // empty: the platform's default folder
    QString fileName;             // proposed file name (may hold a folder)
    QString defaultExt;           // added to a typed name without extension ("tvk"); an
                                  // Open dialog leaves that to its caller
    bool fileMustExist = false;
    bool pathMustExist = false;
    bool overwritePrompt = false;
    bool hideReadOnly = false;
};

struct FileDialogResult {
    bool cancelled = true;
    QString fileName;             // full path of the chosen file
};

class Ui {
public:
    virtual ~Ui();

    virtual MsgAnswer msgBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                             const QString& title) = 0;
    virtual FileDialogResult fileDialog(const FileDialogRequest& request) = 0;

    virtual void setMousePointer(MousePointer pointer) = 0;
    virtual MousePointer mousePointer() const = 0;

    virtual QString clipboardText() const = 0;
    virtual void setClipboardText(const QString& text) = 0;
    virtual void clearClipboard() = 0;
};

// The Ui in use. Until setUi is called, a QtUi is created on first use.
Ui& ui();
// Installs `service` (not owned) as the Ui in use; nullptr returns to the Qt one.
void setUi(Ui* service);

// Shorthand for ui().msgBox, with the defaults of a plain notice.
MsgAnswer MsgBox(const QString& text, MsgButtons buttons = MsgButtons::OK,
                 MsgIcon icon = MsgIcon::None, const QString& title = QString());

// The real dialogs and message boxes of Qt.
class QtUi : public Ui {
public:
    MsgAnswer msgBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                     const QString& title) override;
    FileDialogResult fileDialog(const FileDialogRequest& request) override;
    void setMousePointer(MousePointer pointer) override;
    MousePointer mousePointer() const override;
    QString clipboardText() const override;
    void setClipboardText(const QString& text) override;
    void clearClipboard() override;

private:
    int overrides_ = 0;  // override cursors this service has pushed
};

// Turns the pipe-form filter into Qt's name filters ("*.*" becomes "*").
QStringList qtNameFilters(const QString& pipeFilter);
