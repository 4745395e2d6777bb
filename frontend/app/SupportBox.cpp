#include "app/frmTech.h"

#include "platform/RuntimeError.h"
#include "platform/Settings.h"
#include "run/frmMERO98.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {
QPointer<frmTech> instance;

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

frmTech* frmTech::load()
{
    // A support box still open from an earlier showing gives way to the new
    // one without bringing back the run window, which has just hidden itself.
    delete instance.data();
    instance = new frmTech();
    return instance;
}

frmTech* frmTech::loaded()
{
    return instance;
}

frmTech::frmTech() : QWidget(nullptr, Qt::Window)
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

void frmTech::Form_Load()
{
    trapErrors(QStringLiteral("Form_Load"), [&] {
        frmMERO98* run = frmMERO98::loaded();
        if (!run)
            raiseError(ErrorNumber::ObjectNotSet);
        move(run->pos());
    });
}

void frmTech::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

void frmTech::Form_Unload()
{
    trapErrors(QStringLiteral("Form_Unload"), [&] {
        // When the whole program is closing the run window may be gone already.
        if (frmMERO98* run = frmMERO98::loaded())
            run->showModeless();
    });
}
