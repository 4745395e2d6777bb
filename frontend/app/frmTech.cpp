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
    auto* lines = new QFormLayout();
    // The contact comes from the settings, so each office can name its own.
    addLine(lines, QStringLiteral("Name:"), "lblName",
            GetSetting("Support", "Name", QStringLiteral("Your drainage software support")));
    addLine(lines, QStringLiteral("Telephone:"), "lblPhone", GetSetting("Support", "Phone", QString()));
    addLine(lines, QStringLiteral("E-mail:"), "lblEmail", GetSetting("Support", "Email", QString()));
    addLine(lines, QStringLiteral("Fax:"), "lblFax", GetSetting("Support", "Fax", QString()));
    column->addLayout(lines);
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
