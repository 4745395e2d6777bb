#include "app/MainWindow.h"

#include "app/AboutBox.h"
#include "app/Globals.h"
#include "app/OpenCardFile.h"
#include "app/StartPage.h"
#include "app/SupportBox.h"
#include "editor/CardEditor.h"
#include "editor/EditCommands.h"
#include "editor/EditorGrids.h"
#include "platform/CommonDialog.h"
#include "platform/Convert.h"
#include "platform/Pictures.h"
#include "platform/RuntimeError.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "platform/Ui.h"
#include "run/RunWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegion>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Placement of the main window when nothing is stored, in twips.
constexpr float DefaultLeft = 0;
constexpr float DefaultTop = 0;
constexpr float DefaultWidth = 12390;
constexpr float DefaultHeight = 9480;
constexpr int PictureStripHeight = 675;  // twips

// The main window's own title; a maximised child adds " - [its title]".
const char* const ProgramTitle = "Mero2000";

const char* const CardFileFilter = "Mero2000 Files (*.tvk)|*.tvk|All Files (*.*)|*.*";

QString twipsText(double twips)
{
    return QString::number(static_cast<float>(twips), 'g', 7);
}

// Whether `menu` has an item the user can choose: a shown, enabled command, or
// a submenu that has one.
bool offersCommand(const QMenu* menu)
{
    const QList<QAction*> items = menu->actions();
    for (const QAction* item : items) {
        if (!item->isVisible() || !item->isEnabled() || item->isSeparator())
            continue;
        if (!item->menu() || offersCommand(item->menu()))
            return true;
    }
    return false;
}

// The screen that holds most of `frame`: the primary screen when none holds
// any of it.
QScreen* screenHoldingMost(const QRect& frame)
{
    QScreen* target = QGuiApplication::primaryScreen();
    qint64 mostShown = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect shown = screen->availableGeometry().intersected(frame);
        if (qint64(shown.width()) * shown.height() > mostShown) {
            mostShown = qint64(shown.width()) * shown.height();
            target = screen;
        }
    }
    return target;
}

// Whether a placement of the main window, `frame` with its title bar along
// the top, is in the user's reach as it is: its title bar lies wholly on the
// available area of the screens (one, or side by side), and the frame either
// lies wholly on them too or is no larger than the screen that holds most of
// it.
bool placementInReach(const QRect& frame, int titleBarHeight)
{
    QRegion titleBarOff(QRect(frame.topLeft(), QSize(frame.width(), titleBarHeight)));
    QRegion frameOff(frame);
    for (QScreen* screen : QGuiApplication::screens()) {
        titleBarOff -= screen->availableGeometry();
        frameOff -= screen->availableGeometry();
    }
    if (!titleBarOff.isEmpty())
        return false;
    const QScreen* target = screenHoldingMost(frame);
    const QSize area = target ? target->availableGeometry().size() : frame.size();
    return frameOff.isEmpty() || (frame.width() <= area.width() && frame.height() <= area.height());
}

// `frame` moved wholly onto the screen that holds most of it, as near to
// where it was as that screen allows, and shrunk where it is larger than the
// screen's available area.
QRect placementOnScreen(const QRect& frame)
{
    const QScreen* target = screenHoldingMost(frame);
    if (!target)
        return frame;
    const QRect area = target->availableGeometry();
    QRect fitted(frame.topLeft(), frame.size().boundedTo(area.size()));
    fitted.moveLeft(qBound(area.left(), fitted.left(), area.right() + 1 - fitted.width()));
    fitted.moveTop(qBound(area.top(), fitted.top(), area.bottom() + 1 - fitted.height()));
    return fitted;
}

// How often, and for how long after showing, the main window looks for the
// frame a window manager puts round it (it takes the window a moment after it
// is shown; without a window manager there is none).
constexpr int FrameLookInterval = 50; // ms
constexpr int FrameLooks = 40;

// The main window's own pointer, back to the default however a command ends.
struct WindowPointerGuard {
    QWidget* window;
    ~WindowPointerGuard() { window->unsetCursor(); }
};
} // namespace

MainWindow::MainWindow()
{
    setObjectName(QStringLiteral("MDIfrmMero2000"));
    setWindowTitle(QString::fromLatin1(ProgramTitle));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(programIcon());
    // Boxes raised while no window of the program is active open over it.
    setMainWindow(this);

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* strip = new PictureBox(Picture::Strip, central);
    strip->setObjectName(QStringLiteral("picStrip"));
    strip->setFixedHeight(twipsToPixels(PictureStripHeight));
    column->addWidget(strip);
    mdiArea_ = new QMdiArea(central);
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
    mdiArea_->setBackground(QColor(128, 128, 128));
    column->addWidget(mdiArea_, 1);
    setCentralWidget(central);

    cdlMero_ = new CommonDialog(QStringLiteral("cdlMero"), this);

    buildMenus();
    buildStatusBar();
    // The windows below the application layer reach it through these.
    setEditorHostLookup([]() -> EditorHost* { return MainForm; });
    RunWindow::setHelpBoxes([] { AboutBox::form()->show(); }, [] { SupportBox::load()->show(); });
}

MainWindow::~MainWindow()
{
    if (MainForm == this)
        MainForm = nullptr;
}

QMenu* MainWindow::addMenu(QWidget* parentMenu, const char* name, const QString& caption)
{
    QMenu* m = nullptr;
    if (auto* bar = qobject_cast<QMenuBar*>(parentMenu))
        m = bar->addMenu(caption);
    else
        m = static_cast<QMenu*>(parentMenu)->addMenu(caption);
    m->setObjectName(QString::fromLatin1(name));
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    return m;
}

QAction* MainWindow::addItem(QMenu* menu, const char* name, const QString& caption, const char* slot,
                                 const QKeySequence& shortcut)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    if (slot)
        connect(action, SIGNAL(triggered()), this, slot);
    return action;
}

QAction* MainWindow::addSeparator(QMenu* menu, const char* name)
{
    QAction* separator = menu->addSeparator();
    separator->setObjectName(QString::fromLatin1(name));
    return separator;
}

void MainWindow::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));

    QMenu* file = addMenu(bar, "mnuFile", QStringLiteral("&File"));
    addItem(file, "mnuFileCreate", QStringLiteral("&Create New"), SLOT(mnuFileCreate_Click()));
    QMenu* open = addMenu(file, "mnuFileOpen", QStringLiteral("&Open"));
    addItem(open, "mnuOpenExcel", QStringLiteral("&Excel '97 Spreadsheet"))->setEnabled(false);
    addItem(open, "mnuOpenMero", QStringLiteral("&Mero Files"), SLOT(mnuOpenMero_Click()));
    addItem(file, "mnuFileClose", QStringLiteral("&Close"), SLOT(mnuFileClose_Click()));
    addSeparator(file, "mnuSep1");
    addItem(file, "mnuFileSave", QStringLiteral("&Save"), SLOT(mnuFileSave_Click()),
            QKeySequence(Qt::CTRL | Qt::Key_S));
    addItem(file, "mnuFileSaveAs", QStringLiteral("S&ave As"))->setVisible(false);
    addSeparator(file, "mnuSep3");
    addItem(file, "mnuFileRun", QStringLiteral("&Run Mero File"), SLOT(mnuFileRun_click()));
    addSeparator(file, "mnuSep2");
    addItem(file, "mnuFileExit", QStringLiteral("E&xit"), SLOT(mnuFileExit_Click()));

    QMenu* edit = addMenu(bar, "mnuEdit", QStringLiteral("&Edit"));
    addItem(edit, "mnuEditDelete", QStringLiteral("&Delete Row"))->setVisible(false);
    addItem(edit, "mnuEditCut", QStringLiteral("C&ut Data"), SLOT(mnuEditCut_Click()),
            QKeySequence(Qt::CTRL | Qt::Key_X));
    addItem(edit, "mnuEditCopy1", QStringLiteral("&Copy Data"), SLOT(mnuEditCopy1_Click()),
            QKeySequence(Qt::CTRL | Qt::Key_C));
    addItem(edit, "mnuEditPaste", QStringLiteral("&Paste Data"), SLOT(mnuEditPaste_Click()),
            QKeySequence(Qt::CTRL | Qt::Key_V));
    addSeparator(edit, "mnuEditSep1");
    addItem(edit, "mnuEdit2Next", QStringLiteral("&NextCard"));
    addItem(edit, "mnuEdit2Back", QStringLiteral("&Back"), SLOT(mnuEdit2Back_click()));
    addItem(edit, "mnuEdit2Clear", QStringLiteral("&Clear &All"), SLOT(mnuEdit2Clear_click()))->setEnabled(false);

    QMenu* help = addMenu(bar, "mnuHelp", QStringLiteral("&Help"));
    addItem(help, "mnuHelpAbout", QStringLiteral("&About"), SLOT(mnuHelpAbout_Click()));

    // Edit2 has no command of its own; a greyed, empty title on the menu bar
    // would only look broken, so it is shown only when it offers one.
    QMenu* edit2 = addMenu(bar, "mnuEdit2", QStringLiteral("&Edit2"));
    edit2->menuAction()->setVisible(offersCommand(edit2));
}

void MainWindow::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    auto* text = new QLabel(QStringLiteral("Status"), bar);
    text->setObjectName(QStringLiteral("StatusBar1.Panel(1)"));
    datePanel_ = new QLabel(bar);
    datePanel_->setObjectName(QStringLiteral("StatusBar1.Panel(2)"));
    timePanel_ = new QLabel(bar);
    timePanel_->setObjectName(QStringLiteral("StatusBar1.Panel(3)"));
    for (QLabel* panel : {text, datePanel_, timePanel_}) {
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setContentsMargins(4, 0, 4, 0);
    }
    bar->addWidget(text, 1);
    bar->addPermanentWidget(datePanel_);
    bar->addPermanentWidget(timePanel_);
    // The status bar keeps its date and time panels current by itself.
    auto* clock = new QTimer(bar);
    clock->setObjectName(QStringLiteral("StatusBar1.clock"));
    connect(clock, &QTimer::timeout, this, &MainWindow::updateClock);
    clock->start(1000);
    updateClock();
}

void MainWindow::updateClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    datePanel_->setText(QLocale::system().toString(now.date(), QLocale::ShortFormat));
    timePanel_->setText(QLocale::system().toString(now.time(), QLocale::ShortFormat));
}

QAction* MainWindow::menuItem(const QString& name) const
{
    return findChild<QAction*>(name);
}

QMenu* MainWindow::menu(const QString& name) const
{
    return findChild<QMenu*>(name);
}

QMdiSubWindow* MainWindow::addChildForm(QWidget* form)
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(form)) {
        mdiArea_->addSubWindow(frame);
        return frame;
    }
    QMdiSubWindow* frame = mdiArea_->addSubWindow(form);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    return frame;
}

QMdiSubWindow* MainWindow::childForm(const QString& formName) const
{
    const QList<QMdiSubWindow*> frames = mdiArea_->subWindowList();
    for (QMdiSubWindow* frame : frames) {
        if (frame->objectName() == formName || (frame->widget() && frame->widget()->objectName() == formName))
            return frame;
    }
    return nullptr;
}

QMdiSubWindow* MainWindow::activeChild() const
{
    return mdiArea_->currentSubWindow();
}

void MainWindow::MDIForm_Load()
{
    trapErrors(QStringLiteral("MIForm_Load"), [&] {
        for (const char* name : {"mnuEdit", "mnuFileSave", "mnuSep3"})
            menuItem(QString::fromLatin1(name))->setVisible(false);

        const float left = toSingle(GetSetting("Startup", "Left", twipsText(DefaultLeft)));
        const float top = toSingle(GetSetting("Startup", "Top", twipsText(DefaultTop)));
        const float width = toSingle(GetSetting("Startup", "Width", twipsText(DefaultWidth)));
        const float height = toSingle(GetSetting("Startup", "Height", twipsText(DefaultHeight)));
        move(twipsToPixels(left), twipsToPixels(top));
        resize(twipsToPixels(width), twipsToPixels(height));
        // The default placement is taken as it is; a stored one is brought
        // within reach on the screens there are now.
        bool stored = false;
        for (const char* key : {"Left", "Top", "Width", "Height"})
            stored = stored || !GetSetting("Startup", key).isEmpty();
        storedPlacementToCheck_ = stored;
        movedOnScreen_ = stored && keepFrameOnScreen(false);
    });
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    frameLooks_ = 0;
    lookForFrame();
}

void MainWindow::lookForFrame()
{
    // The stored placement was brought on screen at load, before the window
    // had a frame. Once its frame is known, the frame and its title bar are
    // brought on screen as a whole.
    if (!storedPlacementToCheck_ || !isVisible())
        return;
    if (frameGeometry().size() != size()) {
        storedPlacementToCheck_ = false;
        keepFrameOnScreen(movedOnScreen_);
    } else if (++frameLooks_ < FrameLooks) {
        QTimer::singleShot(FrameLookInterval, this, &MainWindow::lookForFrame);
    } else {
        storedPlacementToCheck_ = false; // no window manager: no frame
    }
}

bool MainWindow::keepFrameOnScreen(bool wholly)
{
    // A placement stored on a screen that has gone, beyond the edge of the
    // one there is, or larger than it, would leave the window, its title bar
    // or its status bar out of the user's reach. Before the window is shown
    // it has no frame, and the title bar is taken at the height the style
    // gives it.
    const QRect frame = frameGeometry();
    const QSize decorations = frame.size() - size();
    const int titleBar = qMax(geometry().top() - frame.top(), style()->pixelMetric(QStyle::PM_TitleBarHeight));
    if (!wholly && placementInReach(frame, titleBar))
        return false;
    const QRect fitted = placementOnScreen(frame);
    if (fitted == frame)
        return false;
    move(fitted.topLeft());
    resize(fitted.size() - decorations);
    return true;
}

void MainWindow::mnuFileCreate_Click()
{
    trapErrors(QStringLiteral("mnuFileCreate_Click"), [&] {
        ui().setMousePointer(MousePointer::Hourglass);
        StartPage* cover = StartPage::form();
        cover->hide();
        cover->show();
        // The card editor's activation takes the hourglass off.
        CardEditor* editor = CardEditor::form();
        editor->showMaximized();
        mdiArea_->setActiveSubWindow(editor);
    });
}

void MainWindow::mnuOpenMero_Click()
{
    trapErrors(QStringLiteral("mnuOpenMero_Click"), [&] {
        OpenCardFile();
    });
}

void MainWindow::mnuFileSave_Click()
{
    saveProject();
}

bool MainWindow::saveProject()
{
    WindowPointerGuard pointer{this};
    bool written = false;
    trapErrors(QStringLiteral("mnuFileSave_Click"), [&] {
        QMdiSubWindow* editor = childForm(QStringLiteral("frmInput"));
        if (!editor || !editor->isVisible()) {
            ui().msgBox(QStringLiteral("Nothing to Save!"), MsgButtons::OK, MsgIcon::Exclamation,
                        QStringLiteral("mnuFileSave_Click Error!"), this);
            return;
        }

        CommonDialog& dialog = *cdlMero_;
        dialog.PathMustExist = true;
        dialog.HideReadOnly = true;
        dialog.OverwritePrompt = true;
        dialog.FileMustExist = false;
        dialog.Filter = QString::fromLatin1(CardFileFilter);
        // A name typed without an extension is saved as a card file, which
        // the Open and Save dialogs then list; one with its own is kept.
        dialog.DefaultExt = QStringLiteral(".tvk");
        dialog.DialogTitle = QStringLiteral("Save Files");
        dialog.FileName.clear();
        dialog.InitDir = GetSetting("CommonDialog", "Directory", defaultFolder());
        dialog.CancelError = true;
        try {
            dialog.ShowSave();
        } catch (const RuntimeError&) {
            return;  // cancelled, or the dialog failed: no message
        }

        const QString path = dialog.FileName;
        SaveSetting("CommonDialog", "Directory", folderOf(path, dialog.FileTitle));
        setCursor(Qt::WaitCursor);

        const int result = SaveFile(path);
        written = result == 0;

        if (result == 0)
            ui().msgBox(QStringLiteral("Save operation was sucessful."), MsgButtons::OK, MsgIcon::Information,
                        QStringLiteral("SaveFile"), this);
        else
            ui().msgBox(QStringLiteral("Error saving file."), MsgButtons::OK, MsgIcon::Exclamation,
                        QStringLiteral("mnuFileSave_Click Error!"), this);
    });
    return written;
}

void MainWindow::hideStartPage()
{
    if (StartPage* cover = StartPage::loaded())
        cover->hide();
}

void MainWindow::ShowStartMenus()
{
    for (const char* name : {"mnuFileCreate", "mnuFileOpen", "mnuFileRun", "mnuSep2"})
        menuItem(QString::fromLatin1(name))->setVisible(true);
    for (const char* name : {"mnuFileSave", "mnuSep3", "mnuEdit"})
        menuItem(QString::fromLatin1(name))->setVisible(false);
}

void MainWindow::mnuFileRun_click()
{
    trapErrors(QStringLiteral("mnuFileRun_Click"), [&] { RunWindow::form()->showModal(); });
}

void MainWindow::mnuFileClose_Click()
{
    trapErrors(QStringLiteral("mnuFileClose"), [&] {
        QMdiSubWindow* active = activeChild();
        StartPage* cover = StartPage::loaded();
        if (active && active == cover)
            return;
        EditorUnloadAllowed = true;
        menuItem(QStringLiteral("mnuFileRun"))->setVisible(true);
        menuItem(QStringLiteral("mnuSep2"))->setVisible(true);
        // A child that stays open (the card editor, when the user chose to save
        // and the file was not written) calls the Close off. Run Mero File,
        // shown above, would run the file on disk rather than the edits on
        // screen: the menus go back to the editing state.
        if (active && !active->close()) {
            if (CardEditor* editor = CardEditor::loaded(); editor && active == editor)
                editor->ShowEditingMenus();
            return;
        }
        // A maximised child leaves its title in the main window's when it
        // closes, and the start page would add its own after it: the title
        // goes back to the program's before the page comes back.
        setWindowTitle(QString::fromLatin1(ProgramTitle));
        cover = StartPage::form();
        cover->showNormal();
        cover->showMaximized();
    });
}

void MainWindow::mnuFileExit_Click()
{
    trapErrors(QStringLiteral("mnuFileExit"), [&] {
        EditorUnloadAllowed = true;
        if (StartPage* cover = StartPage::loaded())
            cover->close();
        if (QMdiSubWindow* editor = childForm(QStringLiteral("frmInput")))
            if (!editor->close())
                return;  // the editor kept an unsaved project open: no exit
        close();
        QCoreApplication::quit();
    });
}

void MainWindow::mnuHelpAbout_Click()
{
    trapErrors(QStringLiteral("mnuHelpAbout"), [&] { AboutBox::form()->show(); });
}

void MainWindow::mnuEditCut_Click()
{
    trapErrors(QStringLiteral("mnuEditCut_Click"), [] { EditCommands().Cut(); });
}

void MainWindow::mnuEditCopy1_Click()
{
    trapErrors(QStringLiteral("mnuEditCopy1_Click"), [] { EditCommands().Copy(); });
}

void MainWindow::mnuEditPaste_Click()
{
    trapErrors(QStringLiteral("mnuEditPaste"), [] { EditCommands().Paste(); });
}

void MainWindow::mnuEdit2Back_click()
{
    trapErrors(QStringLiteral("mnuEdit2Back_Click"), [] { BackToFirstColumn(); });
}

void MainWindow::mnuEdit2Clear_click()
{
    // Clear All does nothing: its menu item can never be chosen.
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    MDIForm_QueryUnload();
    if (!queryUnloadDone_) {
        event->ignore();  // called off by the card editor
        return;
    }
    event->accept();
}

void MainWindow::MDIForm_QueryUnload()
{
    if (queryUnloadDone_)
        return;
    queryUnloadDone_ = true;
    bool calledOff = false;
    trapErrors(QStringLiteral("MDIForm_QueryUnload"), [&] {
        EditorUnloadAllowed = true;
        // The placement as it is now, also when maximised or minimised.
        const QRect placement(pos(), size());
        const TwipsRect twips = TwipsRect::fromPixels(placement);
        SaveSetting("Startup", "Left", twipsText(twips.left));
        SaveSetting("Startup", "Top", twipsText(twips.top));
        SaveSetting("Startup", "Width", twipsText(twips.width));
        SaveSetting("Startup", "Height", twipsText(twips.height));

        // Every open window of the program goes; the card editor asks to save
        // changed data on its way out.
        const QList<QMdiSubWindow*> children = mdiArea_->subWindowList();
        for (QMdiSubWindow* child : children)
            if (!child->close())
                calledOff = true;
        if (calledOff)
            return;  // the card editor kept an unsaved project open
        const QList<QWidget*> windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows) {
            if (window != this && !qobject_cast<QMenu*>(window) && window->isWindow())
                window->close();
        }
    });
    if (calledOff) {
        queryUnloadDone_ = false;
        return;
    }
    if (MainForm == this)
        MainForm = nullptr;
}
