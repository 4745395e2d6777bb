#include "app/StartPage.h"

#include "app/Globals.h"
#include "app/MainWindow.h"
#include "platform/Pictures.h"
#include "platform/RuntimeError.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <cmath>

namespace {
QPointer<StartPage> instance;

// Whole twips, halves going to the even number.
double roundHalfEven(double value)
{
    return std::nearbyint(value);
}

// The main window, whose File commands the start page's buttons give.
MainWindow& mainForm()
{
    if (!MainForm)
        raiseError(ErrorNumber::ObjectNotSet);
    return *MainForm;
}

QPushButton* addButton(QWidget* parent, const char* name, const QString& caption, const TwipsRect& at)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(at.toPixels());
    // Enter presses the button that has the focus, as Space does; outside a
    // dialog a push button takes Enter only when it is an auto-default one.
    button->setAutoDefault(true);
    return button;
}

QLabel* addLabel(QWidget* parent, const char* name, const QString& text, const TwipsRect& at)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(at.toPixels());
    return label;
}
} // namespace

StartPage* StartPage::form()
{
    if (!instance) {
        if (!MainForm)
            raiseError(ErrorNumber::ObjectNotSet);
        instance = new StartPage();
        MainForm->addChildForm(instance);
        QObject::connect(MainForm->mdiArea(), &QMdiArea::subWindowActivated, instance,
                         [](QMdiSubWindow* active) {
                             if (instance && active == instance)
                                 instance->Form_Activate();
                         });
    }
    return instance;
}

StartPage* StartPage::loaded()
{
    return instance;
}

StartPage::StartPage()
{
    setObjectName(QStringLiteral("frmCover"));
    setWindowTitle(QStringLiteral("MERO 2000"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(programIcon());

    page_ = new QWidget(this);
    page_->setObjectName(QStringLiteral("frmCover.page"));
    page_->setAutoFillBackground(true);
    QPalette grey = page_->palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    page_->setPalette(grey);
    // The page is laid out in twips for a small dialog font.
    QFont small = page_->font();
    small.setPointSize(8);
    page_->setFont(small);

    // The header sits in a band as wide as the page, which carries the
    // banner's colours out to both sides.
    headerBand_ = new PictureBox(Picture::HeaderBand, page_);
    headerBand_->setObjectName(QStringLiteral("imgHeaderBand"));
    pnlHeader_ = new QFrame(page_);
    pnlHeader_->setObjectName(QStringLiteral("pnlHeader"));
    pnlHeader_->setFrameStyle(QFrame::NoFrame);
    banner_ = new PictureBox(Picture::Banner, pnlHeader_);
    banner_->setObjectName(QStringLiteral("imgBanner"));
    banner_->setGeometry(TwipsRect{1560, 0, 10455, 1695}.toPixels());
    auto* logo = new PictureBox(Picture::Logo, pnlHeader_);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setGeometry(TwipsRect{0, 0, 1695, 1695}.toPixels());

    image2Box_ = new PictureBox(Picture::Hydrograph, page_);
    image2Box_->setObjectName(QStringLiteral("Image2"));

    frame1Box_ = new QFrame(page_);
    frame1Box_->setObjectName(QStringLiteral("Frame1"));
    frame1Box_->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame1Box_->setAutoFillBackground(true);
    frame1Box_->setPalette(grey);

    QPushButton* cmdNew = addButton(frame1Box_, "cmdNew", QStringLiteral("&New File"), {2400, 1440, 1335, 495});
    QPushButton* cmdOpen = addButton(frame1Box_, "cmdOpen", QStringLiteral("&Open File"), {3960, 1440, 1455, 495});
    QPushButton* cmdRun = addButton(frame1Box_, "cmdRun", QStringLiteral("&Run File"), {5640, 1440, 1335, 495});
    addLabel(frame1Box_, "Label1",
             QStringLiteral("Select Create New from the file menu to make a new file or press the \"New File\" button."),
             {2760, 2160, 4095, 495});
    addLabel(frame1Box_, "Label2",
             QStringLiteral("Select Open from the file menu to open existing file or press the \"Open File\" button."),
             {2760, 2760, 4095, 495});
    addLabel(frame1Box_, "Label3",
             QStringLiteral("Selet Run from the file menu to run an existing file or press the \"Run File\" button."),
             {2760, 3360, 4215, 495});
    setTabOrder(cmdNew, cmdOpen);
    setTabOrder(cmdOpen, cmdRun);
    connect(cmdNew, &QPushButton::clicked, this, &StartPage::cmdNew_Click);
    connect(cmdOpen, &QPushButton::clicked, this, &StartPage::cmdOpen_Click);
    connect(cmdRun, &QPushButton::clicked, this, &StartPage::cmdRun_Click);

    setWidget(page_);
    resize(TwipsRect{0, 0, 11865, 8625}.toPixels().size());
    placeControls();
}

void StartPage::cmdNew_Click()
{
    trapErrors(QStringLiteral("cmdNew_Click"), [] {
        CardAvailable = CardAvailability{};
        CardAvailable.A = true;
        mainForm().mnuFileCreate_Click();
    });
}

void StartPage::cmdOpen_Click()
{
    trapErrors(QStringLiteral("cmdOpen_Click"), [] {
        CardAvailable = CardAvailability{};
        mainForm().mnuOpenMero_Click();
    });
}

void StartPage::cmdRun_Click()
{
    trapErrors(QStringLiteral("cmdRun_CLick"), [] { mainForm().mnuFileRun_click(); });
}

void StartPage::Form_Activate()
{
    trapErrors(QStringLiteral("Form_Activate"), [&] {
        if (!MainForm)
            raiseError(ErrorNumber::ObjectNotSet);
        MainForm->menuItem(QStringLiteral("mnuEdit"))->setVisible(false);
        show();
        // The main window raises the child it activates after telling it, so
        // the page goes to the back once that is done.
        QTimer::singleShot(0, this, [this] { lower(); });
    });
}

void StartPage::resizeEvent(QResizeEvent* event)
{
    QMdiSubWindow::resizeEvent(event);
    Form_Resize();
}

TwipsRect StartPage::pagePlacement() const
{
    return TwipsRect::fromPixels(geometry());
}

namespace {
// Where a control of `extent` starts when centred: over the span starting at
// `overStart` with `overExtent` (never before its start), or without one in the
// page of `pageExtent` (never before the page's own position `pageStart`).
double centredStart(double extent, bool overControl, double overStart, double overExtent, double pageStart,
                    double pageExtent)
{
    if (overControl) {
        const double at = roundHalfEven(overStart + overExtent / 2 - extent / 2);
        return at < overStart ? overStart : at;
    }
    const double at = roundHalfEven(pageExtent / 2 - extent / 2);
    return pageStart > at ? roundHalfEven(pageStart) : at;
}
} // namespace

void StartPage::CenterControlHorizontally(TwipsRect& k, const TwipsRect* over)
{
    const TwipsRect page = pagePlacement();
    k.left = centredStart(k.width, over != nullptr, over ? over->left : 0, over ? over->width : 0, page.left,
                          page.width);
}

void StartPage::CenterControlVertically(TwipsRect& k, const TwipsRect* over)
{
    const TwipsRect page = pagePlacement();
    k.top = centredStart(k.height, over != nullptr, over ? over->top : 0, over ? over->height : 0, page.top,
                         page.height);
}

void StartPage::Form_Resize()
{
    if (!page_)
        return;
    // The page is rearranged without repainting in between.
    page_->setUpdatesEnabled(false);
    trapErrors(QStringLiteral("Form_Resize"), [&] {
        const TwipsRect page = pagePlacement();
        if (header_.height < page.height)
            image2_ = TwipsRect{0, header_.height, page.width, page.height - header_.height};
        band_ = TwipsRect{0, 0, page.width, header_.height};
        CenterControlHorizontally(header_, nullptr);
        CenterControlHorizontally(frame1_, &image2_);
        CenterControlVertically(frame1_, &image2_);
    });
    placeControls();
    page_->setUpdatesEnabled(true);
}

void StartPage::placeControls()
{
    const QRect header = header_.toPixels();
    const QRect image2 = image2_.toPixels();
    const QRect frame1 = frame1_.toPixels();
    headerBand_->setGeometry(band_.toPixels());
    headerBand_->setCovered(banner_->geometry().translated(header.topLeft() - headerBand_->pos()));
    pnlHeader_->setGeometry(header);
    image2Box_->setGeometry(image2);
    // The storm drawing keeps its bars and hydrograph clear of the button frame.
    image2Box_->setCovered(frame1.translated(-image2.topLeft()));
    frame1Box_->setGeometry(frame1);
    frame1Box_->raise();
}
