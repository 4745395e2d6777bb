// The user-interface services the windows use in place of calling Qt's
// dialogs directly: message boxes, the Open and Save dialogs, the
// application-wide mouse pointer and the clipboard. The program installs the
// Qt implementation; tests install a ScriptedUi that records every message
// and answers from a script.
//
// A box or dialog belongs to the window that raised it and opens centred over
// it: the caller names its window where it knows it (a widget of the window
// will do); otherwise the box goes to the program's active window, or to its
// main window when no window of the program is active.
#pragma once

#include <QString>
#include <optional>

class QWidget;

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
    QWidget* parent = nullptr;    // the window asking, when the caller knows it
};

struct FileDialogResult {
    bool cancelled = true;
    QString fileName;             // full path of the chosen file
};

class Ui {
public:
    virtual ~Ui();

    // `parent` is a widget of the window asking, or nullptr when the caller
    // has none (see boxParent). `defaultButton` is the button Enter presses;
    // without one (or one the box does not show) it is the first button.
    virtual MsgAnswer msgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                             QWidget* parent = nullptr, std::optional<MsgAnswer> defaultButton = std::nullopt) = 0;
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
                 MsgIcon icon = MsgIcon::None, const QString& title = QString(),
                 QWidget* parent = nullptr);

// The button Enter presses in a box of `buttons` asked for `requested` as its
// default: that one when the box shows it, else the box's first button.
MsgAnswer defaultButtonOf(MsgButtons buttons, std::optional<MsgAnswer> requested = std::nullopt);

// The program's main window, the last resort parent of a box (nullptr clears).
void setMainWindow(QWidget* window);
// The window a box raised by `caller` opens over: the shown window `caller`
// belongs to; else the program's active window; else its shown main window;
// nullptr when there is none of these.
QWidget* boxParent(QWidget* caller);

// The real dialogs and message boxes of Qt.
class QtUi : public Ui {
public:
    MsgAnswer msgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                     QWidget* parent = nullptr, std::optional<MsgAnswer> defaultButton = std::nullopt) override;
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
