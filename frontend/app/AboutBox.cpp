/*
 * Builds the about box once and keeps it: form() creates the dialog on first use and hands back
 * the same one afterwards, while loaded() only returns whatever exists. The constructor lays out
 * logo, title, version, description, rule, credit line and OK button, then calls Form_Load to
 * place the box at the main window's position and fill the description and version texts. OK only
 * hides the box; closing it deletes it, which clears the guarded pointer, so the next form()
 * builds a new one.
 */
#include "app/AboutBox.h"

#include "app/Globals.h"
#include "app/MainWindow.h"
#include "app/Version.h"
#include "platform/Pictures.h"
#include "platform/RuntimeError.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// QPointer turns null when the dialog is deleted on close, so form() and loaded() never hand back
// a deleted box.
QPointer<AboutBox> instance;
}

AboutBox* AboutBox::form()
{
    if (!instance)
        instance = new AboutBox();
    return instance;
}

AboutBox* AboutBox::loaded()
{
    return instance;
}

// No parent: the box is its own top-level window, not owned by the main window.
AboutBox::AboutBox() : QDialog(nullptr, Qt::Dialog)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("MERO 2000"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    auto* logo = new PictureBox(Picture::Logo, this);
    logo->setObjectName(QStringLiteral("picIcon"));
    logo->setFixedSize(64, 64);

    auto* title = new QLabel(QStringLiteral("Mero2000"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont big = title->font();
    // The title font is 1.8 times the label's default size, so 9 pt becomes 16.2 pt.
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    title->setFont(big);
    auto* description = new QLabel(this);
    description->setObjectName(QStringLiteral("lblDescription"));
    description->setWordWrap(true);
    auto* version = new QLabel(this);
    version->setObjectName(QStringLiteral("lblVersion2"));

    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Frame1"));
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);

    auto* disclaimer = new QLabel(QStringLiteral("Produced for Korin.  "), this);
    disclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &AboutBox::cmdOK_Click);

    auto* grid = new QGridLayout(this);
    // The logo spans rows 0 to 2 in column 0; column 1 takes the spare width of the fixed 420
    // pixels.
    grid->addWidget(logo, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(title, 0, 1);
    grid->addWidget(version, 1, 1);
    grid->addWidget(description, 2, 1);
    grid->addWidget(line, 3, 0, 1, 3);
    grid->addWidget(disclaimer, 4, 0, 1, 2);
    grid->addWidget(ok, 4, 2);
    grid->setColumnStretch(1, 1);
    setFixedWidth(420);

    // Form_Load runs last because it finds the labels by object name, and they must exist by then.
    Form_Load();
}

void AboutBox::Form_Load()
{
    trapErrors(QStringLiteral("Form_Load"), [&] {
        // Without a main window it raises ObjectNotSet instead of reading the position of a null
        // window.
        if (!MainForm)
            raiseError(ErrorNumber::ObjectNotSet);
        move(MainForm->pos());
        findChild<QLabel*>(QStringLiteral("lblDescription"))
            ->setText(QStringLiteral("A tool by the students of KORIN for the creation of MERO data files for use with "
                                     "the MERO 2000 engine."));
        findChild<QLabel*>(QStringLiteral("lblVersion2"))
            ->setText(QStringLiteral("Version %1.%2.%3 Release").arg(AppMajor).arg(AppMinor).arg(AppRevision));
    });
}

void AboutBox::cmdOK_Click()
{
    // Hiding rather than closing keeps the dialog, its place and its texts for the next form().
    trapErrors(QStringLiteral("cmdOk_Click"), [&] { hide(); });
}
