#include "app/SupportBox.h"

#include "platform/RuntimeError.h"
#include "platform/Settings.h"
#include "run/RunWindow.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {
QPointer<SupportBox> instance;

// The support contact's lines and their keys in section "Support"; the name
// has a default for when the settings give none.
struct ContactLine {
    const char* caption;
    const char* labelName;
    const char* key;
    const char* fallback;
};
const ContactLine ContactLines[] = {{"Name:", "lblName", "Name", "Your drainage software support"},
                                    {"Telephone:", "lblPhone", "Phone", ""},
                                    {"E-mail:", "lblEmail", "Email", ""},
                                    {"Fax:", "lblFax", "Fax", ""}};

QLabel* addLine(QFormLayout* form, const QString& caption, const char* name, const QString& text)
{
    auto* value = new QLabel(text);
    value->setObjectName(QString::fromLatin1(name));
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(caption, value);
    return value;
}
} // namespace

SupportBox* SupportBox::load()
{
    // A support box still open from an earlier showing gives way to the new
    // one without bringing back the run window, which has just hidden itself.
    delete instance.data();
    instance = new SupportBox();
    return instance;
}

SupportBox* SupportBox::loaded()
{
    return instance;
}

SupportBox::SupportBox() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("frmTech"));
    setWindowTitle(QStringLiteral("Technical Support Information"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* column = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("For Technical assistance on software use contact:"), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    column->addWidget(heading);
    // The contact comes from the settings, so each office can name its own.
    // Only the lines that hold a value are shown; the name always has one.
    auto* lines = new QFormLayout();
    bool contactSet = false;
    for (const ContactLine& line : ContactLines) {
        QString value = GetSetting(QStringLiteral("Support"), QString::fromLatin1(line.key)).trimmed();
        contactSet = contactSet || !value.isEmpty();
        if (value.isEmpty())
            value = QString::fromLatin1(line.fallback);
        if (!value.isEmpty())
            addLine(lines, QString::fromLatin1(line.caption), line.labelName, value);
    }
    column->addLayout(lines);
    if (!contactSet) {
        // Nothing is set yet: say where it is set.
        auto* where = new QLabel(QStringLiteral("The support contact is set in %1, section \"Support\", keys Name, "
                                                "Phone, Email, Fax.")
                                     .arg(settingsLocation()),
                                 this);
        where->setObjectName(QStringLiteral("lblWhere"));
        where->setWordWrap(true);
        where->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(where);
    }
    setMinimumWidth(360);

    Form_Load();
}

void SupportBox::Form_Load()
{
    trapErrors(QStringLiteral("Form_Load"), [&] {
        RunWindow* run = RunWindow::loaded();
        if (!run)
            raiseError(ErrorNumber::ObjectNotSet);
        move(run->pos());
    });
}

void SupportBox::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

void SupportBox::Form_Unload()
{
    trapErrors(QStringLiteral("Form_Unload"), [&] {
        // When the whole program is closing the run window may be gone already.
        if (RunWindow* run = RunWindow::loaded())
            run->showModeless();
    });
}
