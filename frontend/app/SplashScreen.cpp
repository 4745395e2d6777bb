/*
 * Shows one splash window at a time while the program starts, held in a QPointer so it can be
 * found again by form() and loaded(). The constructor builds a framed grid with the logo, the
 * product and company labels, the storm drawing and two right-aligned labels. It then runs
 * Form_Load, which fills those two labels and starts a 3000 ms timer. When the timer fires,
 * Timer1_Timer closes the splash, loads the main window and shows it with the start page maximised
 * inside it; the main window must already be set in MainForm.
 */
#include "app/SplashScreen.h"

#include "app/Globals.h"
#include "app/MainWindow.h"
#include "app/StartPage.h"
#include "app/Version.h"
#include "platform/Pictures.h"
#include "platform/RuntimeError.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace {
// A QPointer empties itself once the splash is deleted, which WA_DeleteOnClose makes happen after
// close(); form() then builds a new one and loaded() gives nullptr.
QPointer<SplashScreen> instance;

QLabel* addLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}
} // namespace

SplashScreen* SplashScreen::form()
{
    if (!instance)
        instance = new SplashScreen();
    return instance;
}

SplashScreen* SplashScreen::loaded()
{
    return instance;
}

SplashScreen::SplashScreen() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette light = palette();
    light.setColor(QPalette::Window, QColor(236, 240, 244));
    setPalette(light);

    // A frame (the shape) around two pictures and the product's labels.
    auto* shape = new QFrame(this);
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setFrameStyle(QFrame::Box | QFrame::Plain);
    shape->setLineWidth(2);
    auto* grid = new QGridLayout(shape);
    auto* logo = new PictureBox(Picture::Logo, shape);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setFixedSize(120, 120);
    auto* storm = new PictureBox(Picture::Hydrograph, shape);
    storm->setObjectName(QStringLiteral("imgStorm"));
    storm->setMinimumSize(260, 120);

    QLabel* product = addLabel(shape, "lblProductName", QStringLiteral("Mero2000"));
    QFont big = product->font();
    big.setPointSizeF(big.pointSizeF() * 2.6);
    big.setBold(true);
    product->setFont(big);
    QLabel* company = addLabel(shape, "lblCompanyProduct", QStringLiteral("Korin"));
    QFont medium = company->font();
    medium.setPointSizeF(medium.pointSizeF() * 1.4);
    company->setFont(medium);
    QLabel* version = addLabel(shape, "lblVersion", QString());
    QLabel* mode = addLabel(shape, "lblDistMode", QString());
    version->setAlignment(Qt::AlignRight);
    mode->setAlignment(Qt::AlignRight);

    // The logo spans rows 0 and 1 of column 0, with the company name above the product name in
    // column 1; the storm drawing spans both columns in row 2, and the version and mode lines sit
    // in column 1 below it.
    grid->addWidget(logo, 0, 0, 2, 1);
    grid->addWidget(company, 0, 1, Qt::AlignBottom);
    grid->addWidget(product, 1, 1, Qt::AlignTop);
    grid->addWidget(storm, 2, 0, 1, 2);
    grid->addWidget(version, 3, 1);
    grid->addWidget(mode, 4, 1);

    auto* outer = new QGridLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->addWidget(shape);

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    connect(timer1_, &QTimer::timeout, this, &SplashScreen::Timer1_Timer);

    // Form_Load runs before adjustSize so the version and mode texts count towards the window's
    // size, and the centring below uses that final size.
    Form_Load();
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void SplashScreen::Form_Load()
{
    trapErrors(QStringLiteral("Form_Load"), [&] {
        DataChanged = false;
        timer1_->setInterval(3000);
        timer1_->start();
        // findChild looks the labels up by the object names addLabel gave them above, so those
        // names must stay the same in both places.
        findChild<QLabel*>(QStringLiteral("lblDistMode"))->setText(QStringLiteral("Release"));
        findChild<QLabel*>(QStringLiteral("lblVersion"))
            ->setText(QStringLiteral("Version %1.%2").arg(AppMajor).arg(AppMinor));
    });
}

void SplashScreen::Timer1_Timer()
{
    // The splash closes before the main window shows: the program must not
    // end in between because no window is open.
    const bool quitOnLast = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(false);
    const bool shown = trapErrors(QStringLiteral("Timer1_Timer"), [&] {
        timer1_->stop();
        // Closing first takes the splash off the screen before the main window loads.
        close();
        if (!MainForm)
            raiseError(ErrorNumber::ObjectNotSet);
        MainForm->MDIForm_Load();
        StartPage* cover = StartPage::form();
        MainForm->show();
        cover->showMaximized();
    });
    QApplication::setQuitOnLastWindowClosed(quitOnLast);
    // When the steps above failed and the main window is not showing, no window is left open;
    // because quitting on the last window was switched off meanwhile, the program has to be ended
    // here explicitly.
    if (!shown && !(MainForm && MainForm->isVisible()))
        QCoreApplication::quit();
}
