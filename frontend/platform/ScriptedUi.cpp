#include "platform/ScriptedUi.h"

namespace {
MsgAnswer firstButton(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OK:
    case MsgButtons::OKCancel: return MsgAnswer::OK;
    case MsgButtons::AbortRetryIgnore: return MsgAnswer::Abort;
    case MsgButtons::YesNoCancel:
    case MsgButtons::YesNo: return MsgAnswer::Yes;
    case MsgButtons::RetryCancel: return MsgAnswer::Retry;
    }
    return MsgAnswer::OK;
}
} // namespace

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

MsgAnswer ScriptedUi::msgBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                             const QString& title, QWidget* parent)
{
    RecordedMessage message{text, title, icon, buttons, MsgAnswer::OK, parent};
    if (buttons == MsgButtons::OK) {
        message.answer = MsgAnswer::OK;
    } else if (!answers_.isEmpty()) {
        message.answer = answers_.takeFirst();
    } else {
        message.answer = firstButton(buttons);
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
