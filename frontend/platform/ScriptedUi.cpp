/*
 * Plays the user for tests. Each message box and file dialog is recorded, then answered from the
 * front of its queue, or with a default when the queue is empty.
 */
#include "platform/ScriptedUi.h"

QStringList ScriptedUi::titles() const
{
    QStringList list;
    for (const RecordedMessage& m : messages)
        list << m.title;
    return list;
}

QStringList ScriptedUi::texts() const
{
    QStringList list;
    for (const RecordedMessage& m : messages)
        list << m.text;
    return list;
}

void ScriptedUi::clearRecord()
{
    messages.clear();
    dialogs.clear();
    pointerChanges.clear();
    unscriptedAnswers = 0;
}

MsgAnswer ScriptedUi::msgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                             QWidget* parent, std::optional<MsgAnswer> defaultButton)
{
    // Worked out from the caller's default before any answer is taken, so that a queued Enter
    // (nullopt) resolves to it.
    const MsgAnswer enter = defaultButtonOf(buttons, defaultButton);
    RecordedMessage message{text, title, icon, buttons, MsgAnswer::OK, enter, parent};
    // A box with only OK has one possible answer and takes nothing from the queue.
    if (buttons == MsgButtons::OK) {
        message.answer = MsgAnswer::OK;
    } else if (!answers_.isEmpty()) {
        message.answer = answers_.takeFirst().value_or(enter);
    } else {
        message.answer = defaultButtonOf(buttons);
        // Counted so that a test can see questions it did not script.
        ++unscriptedAnswers;
    }
    messages.append(message);
    if (onMessage)
        onMessage(message);
    return message.answer;
}

FileDialogResult ScriptedUi::fileDialog(const FileDialogRequest& request)
{
    dialogs.append(request);
    FileDialogResult result;
    if (files_.isEmpty())
        return result;  // nothing scripted: the user cancels
    // A queued nullopt leaves the default result, the same as an empty queue.
    const std::optional<QString> next = files_.takeFirst();
    if (next) {
        result.cancelled = false;
        result.fileName = *next;
    }
    return result;
}

void ScriptedUi::setMousePointer(MousePointer pointer)
{
    pointer_ = pointer;
    pointerChanges.append(pointer);
}
