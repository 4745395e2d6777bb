// A Ui for tests: records every message box, file dialog and pointer change,
// and answers questions and dialogs from queues filled by the test.
#pragma once

#include "platform/Ui.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

struct RecordedMessage {
    QString text;
    QString title;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::OK;
    MsgAnswer answer = MsgAnswer::OK;
    MsgAnswer defaultButton = MsgAnswer::OK; // the button Enter presses
    QWidget* parent = nullptr;   // as the caller gave it
};

class ScriptedUi : public Ui {
public:
    // --- script ---
    void queueAnswer(MsgAnswer answer) { answers_.append(answer); }
    // The next question is answered with Enter: its default button.
    void queueEnter() { answers_.append(std::nullopt); }
    // The next file dialog returns `path` (a full path) as if the user chose it.
    void queueFile(const QString& path) { files_.append(path); }
    // The next file dialog is cancelled.
    void queueCancel() { files_.append(std::nullopt); }
    // Called after each message is recorded (e.g. to act while a run is on).
    std::function<void(const RecordedMessage&)> onMessage;

    // --- record ---
    QList<RecordedMessage> messages;
    QList<FileDialogRequest> dialogs;
    QList<MousePointer> pointerChanges;
    int unscriptedAnswers = 0;   // questions answered by default (first button)

    QStringList titles() const;
    QStringList texts() const;
    void clearRecord();

    // --- Ui ---
    MsgAnswer msgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                     QWidget* parent = nullptr, std::optional<MsgAnswer> defaultButton = std::nullopt) override;
    FileDialogResult fileDialog(const FileDialogRequest& request) override;
    void setMousePointer(MousePointer pointer) override;
    MousePointer mousePointer() const override { return pointer_; }
    QString clipboardText() const override { return clipboard_; }
    void setClipboardText(const QString& text) override { clipboard_ = text; }
    void clearClipboard() override { clipboard_.clear(); }

private:
    QList<std::optional<MsgAnswer>> answers_; // nullopt: Enter
    QList<std::optional<QString>> files_;
    MousePointer pointer_ = MousePointer::Default;
    QString clipboard_;
};
