// Shared set-up of the desktop program's Qt tests: a scripted Ui, settings in
// a temporary file, the main window opened as the splash timer leaves it, and
// pictures of windows saved under the build folder.
#pragma once

#include "app/AboutBox.h"
#include "app/Globals.h"
#include "app/MainWindow.h"
#include "app/SplashScreen.h"
#include "app/StartPage.h"
#include "app/SupportBox.h"
#include "editor/CardEditor.h"
#include "platform/CardGrid.h"
#include "platform/ScriptedUi.h"
#include "platform/Settings.h"
#include "run/RunWindow.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QPixmap>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

// Installs a ScriptedUi and a private settings file for as long as it lives.
// The working folder is restored on destruction (dialogs change it). Qt's own
// settings (the file dialog's history) go to Qt's test folder (~/.qttest), so
// a test program run by hand leaves the user's settings alone; under CTest the
// home folder is the test's own as well.
class TestEnvironment {
public:
    TestEnvironment() : startFolder_(QDir::currentPath())
    {
        QStandardPaths::setTestModeEnabled(true);
        setSettingsFile(settingsDir_.filePath(QStringLiteral("Mero 2000.ini")));
        setUi(&ui);
    }
    ~TestEnvironment()
    {
        setUi(nullptr);
        setSettingsFile(QString());
        QDir::setCurrent(startFolder_);
    }
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    QString settingsFile() const { return settingsDir_.filePath(QStringLiteral("Mero 2000.ini")); }

    ScriptedUi ui;

private:
    QTemporaryDir settingsDir_;
    QString startFolder_;
};

// Clears the program's shared flags, as at start-up.
inline void resetSharedFlags()
{
    DataChanged = false;
    EditorUnloadAllowed = false;
    CardAvailable = CardAvailability{};
}

// Creates the main window and does what the splash timer does: load it, load
// the start page, show the window and the page maximised.
inline MainWindow* openMainWindow()
{
    resetSharedFlags();
    MainForm = new MainWindow();
    MainForm->MDIForm_Load();
    StartPage* cover = StartPage::form();
    MainForm->show();
    cover->showMaximized();
    QApplication::processEvents();
    return MainForm;
}

// Closes the main window (its closing step runs) and deletes it.
inline void closeMainWindow()
{
    if (!MainForm)
        return;
    QPointer<MainWindow> window(MainForm);
    window->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    delete window.data();
}

// Closes the main window with the project on screen let go: the editor may
// unload and nothing asks to save it.
inline void closeMainWindowDiscardingEdits()
{
    EditorUnloadAllowed = true;
    DataChanged = false;
    closeMainWindow();
}

// A new project as the start page's New File makes it (record set A alone
// available), with the main window active: its card editor, or nullptr when
// the editor or the window's activation failed.
inline CardEditor* openNewProject()
{
    CardAvailable = CardAvailability{};
    CardAvailable.A = true;
    MainForm->mnuFileCreate_Click();
    QApplication::processEvents();
    MainForm->activateWindow();
    if (!QTest::qWaitForWindowActive(MainForm))
        return nullptr;
    return CardEditor::loaded();
}

// The text of the label `name` inside `window`, or a marker when it is missing.
inline QString labelText(QWidget* window, const char* name)
{
    auto* label = window->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<missing %1>").arg(QString::fromLatin1(name));
}

// A click with the mouse on cell (col, row) of a card grid.
inline void clickCell(CardGrid* g, int col, int row, Qt::MouseButton button = Qt::LeftButton)
{
    const QModelIndex cell = g->model()->index(row - 1, col - 1);
    g->scrollTo(cell);
    QTest::mouseClick(g->viewport(), button, Qt::NoModifier, g->visualRect(cell).center());
}

// Types `text` into the active cell of a grid whose cell editor is closed,
// and leaves the cell with Enter.
inline void typeIntoActiveCell(CardGrid* g, const QString& text)
{
    QTest::keyClick(g, text.at(0).toLatin1());
    QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// What a desktop does as a window of the program closes: for a moment no
// window of the program is active, then the user clicks into `window`, which
// is activated and the program with it. False when `window` stays inactive.
inline bool activatedAfterTheProgramWasLeft(QWidget* window)
{
    QEvent left(QEvent::ApplicationDeactivate);
    QApplication::sendEvent(qApp, &left);
    // The window of a hidden child window can stay the focus window, which
    // makes its parent count as active already: ask for the window itself.
    window->windowHandle()->requestActivate();
    const bool active = QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
    QEvent again(QEvent::ApplicationActivate);
    QApplication::sendEvent(qApp, &again);
    QApplication::processEvents();
    return active;
}

// Deletes every window a test may have left loaded, the main window last.
inline void closeProgramWindows()
{
    delete SupportBox::loaded();
    delete RunWindow::loaded();
    delete AboutBox::loaded();
    delete SplashScreen::loaded();
    closeMainWindow();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Saves a picture of `widget` as <build>/pictures/<name>.png; returns the path.
inline QString savePicture(QWidget* widget, const QString& name)
{
#ifdef MERO_TEST_OUTPUT_DIR
    const QString folder = QStringLiteral(MERO_TEST_OUTPUT_DIR);
#else
    const QString folder = QDir::tempPath();
#endif
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    widget->grab().save(path);
    return path;
}
