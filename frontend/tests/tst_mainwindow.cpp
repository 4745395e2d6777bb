// The main window's menu bar and status bar, and its Save, Close and New
// commands.
#include "app/AboutBox.h"
#include "editor/CardEditor.h"
#include "platform/CardGrid.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QDirIterator>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <memory>

// Qt Test case that drives the real main window through the shared MainForm and a per-test
// TestEnvironment, whose scripted Ui records every message box and file dialog and answers them
// from a queue. Each private slot is one test, with init run before it and cleanup after it.
class TestMainWindow : public QObject {
    Q_OBJECT

private:
    // Made afresh in init and dropped in cleanup, so queued answers and recorded messages never
    // carry over from one test to the next. Tests read env->ui.messages, dialogs and texts(), and
    // queue answers with queueFile, queueCancel and queueAnswer.
    std::unique_ptr<TestEnvironment> env;

    // True when the named menu action is visible. The name must be one that menuItem finds,
    // because its result is used without a null check.
    bool shown(const char* name) { return MainForm->menuItem(QString::fromLatin1(name))->isVisible(); }

    // The commands the File menu shows, separators left out.
    QStringList fileCommands() const
    {
        QStringList names;
        // Hidden actions and separators are both skipped, so the result compares directly with
        // startCommands or editingCommands.
        for (QAction* a : MainForm->menu(QStringLiteral("mnuFile"))->actions())
            if (a->isVisible() && !a->isSeparator())
                names << a->objectName();
        return names;
    }

    // Chooses File > Open > Mero Files and `path` in its dialog.
    void openFromTheMenu(const QString& path)
    {
        // The file is queued before the trigger because the scripted Open dialog takes its answer
        // from the queue at the moment it is shown.
        env->ui.queueFile(path);
        MainForm->menuItem(QStringLiteral("mnuOpenMero"))->trigger();
        // Lets posted events run, so the editor or error box that the open leads to is in place
        // before the test looks at it.
        QApplication::processEvents();
    }

    // Writes `content` as the file `name` in `folder`; returns its path.
    static QString writeFile(const QTemporaryDir& folder, const QString& name, const QByteArray& content)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        // A failed open or a short write only logs a warning. The path is still returned, and the
        // test then sees the failure through the message it checks.
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qWarning("cannot write %s", qPrintable(path));
        return path;
    }

    // The first `count` lines of an example card file, each ended as there.
    static QByteArray exampleLines(const char* example, int count)
    {
        // MERO_EXAMPLES_DIR is a string literal pasted before "/", so the two join into one
        // literal at compile time.
        QFile file(QStringLiteral(MERO_EXAMPLES_DIR "/") + QString::fromLatin1(example));
        if (!file.open(QIODevice::ReadOnly))
            qWarning("cannot read the example %s", example);
        QByteArray lines;
        // readLine keeps each line's own ending, so "\r\n" lines stay "\r\n". The loop stops at
        // end of file, which gives fewer than count lines for a shorter file.
        for (int i = 0; i < count && !file.atEnd(); ++i)
            lines += file.readLine();
        return lines;
    }

    // The File menu's visible commands on the start page, in menu order, as fileCommands reports
    // them.
    const QStringList startCommands{"mnuFileCreate", "mnuFileOpen", "mnuFileClose", "mnuFileRun", "mnuFileExit"};
    // The File menu while an editor holds a project: Create, Open and Run are hidden and Save is
    // shown.
    const QStringList editingCommands{"mnuFileClose", "mnuFileSave", "mnuFileExit"};

    // A child window standing in for the card editor.
    QWidget* addEditorStandIn()
    {
        auto* editor = new QWidget;
        // With this child active, File > Save opens its dialog instead of reporting that there is
        // nothing to save, as saveDialogCancelledOrChosen shows.
        editor->setObjectName(QStringLiteral("frmInput"));
        QMdiSubWindow* frame = MainForm->addChildForm(editor);
        frame->show();
        // Made the active subwindow because Close and Save act on the active child.
        MainForm->mdiArea()->setActiveSubWindow(frame);
        return editor;
    }

private slots:
    void init()
    {
        // The environment is made first and the shared flags are reset after it, so every test
        // starts from the same state.
        env = std::make_unique<TestEnvironment>();
        resetSharedFlags();
    }

    void cleanup()
    {
        // Program windows are closed while env still exists, so the scripted Ui is still in place
        // for anything their closing asks.
        closeProgramWindows();
        env.reset();
    }

    void menuBarAsDesigned()
    {
        openMainWindow();
        // One expected row per menu action: object name, caption with its & accelerator, shortcut,
        // visibility and enabled state.
        struct Item {
            const char* name;
            const char* caption;
            QKeySequence shortcut;
            bool visible;
            bool enabled;
        };
        const QList<Item> items{
            {"mnuFile", "&File", {}, true, true},
            {"mnuFileCreate", "&Create New", {}, true, true},
            {"mnuFileOpen", "&Open", {}, true, true},
            {"mnuOpenExcel", "&Excel '97 Spreadsheet", {}, true, false},
            {"mnuOpenMero", "&Mero Files", {}, true, true},
            {"mnuFileClose", "&Close", {}, true, true},
            {"mnuFileSave", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S), false, true},
            {"mnuFileSaveAs", "S&ave As", {}, false, true},
            {"mnuFileRun", "&Run Mero File", {}, true, true},
            {"mnuFileExit", "E&xit", {}, true, true},
            {"mnuEdit", "&Edit", {}, false, true},
            {"mnuEditDelete", "&Delete Row", {}, false, true},
            {"mnuEditCut", "C&ut Data", QKeySequence(Qt::CTRL | Qt::Key_X), true, true},
            {"mnuEditCopy1", "&Copy Data", QKeySequence(Qt::CTRL | Qt::Key_C), true, true},
            {"mnuEditPaste", "&Paste Data", QKeySequence(Qt::CTRL | Qt::Key_V), true, true},
            {"mnuEdit2Next", "&NextCard", {}, true, true},
            {"mnuEdit2Back", "&Back", {}, true, true},
            {"mnuEdit2Clear", "&Clear &All", {}, true, false},
            {"mnuHelp", "&Help", {}, true, true},
            {"mnuHelpAbout", "&About", {}, true, true},
            {"mnuEdit2", "&Edit2", {}, false, false},
        };
        // Every listed name must resolve. QVERIFY2 stops the test before the lines below use a
        // null action.
        for (const Item& item : items) {
            QAction* a = MainForm->menuItem(QString::fromLatin1(item.name));
            QVERIFY2(a, item.name);
            QCOMPARE(a->text(), QString::fromLatin1(item.caption));
            QCOMPARE(a->shortcut(), item.shortcut);
            QVERIFY2(a->isVisible() == item.visible, item.name);
            // A hidden item is never enabled in Qt; what counts is the shown ones.
            if (item.visible)
                QVERIFY2(a->isEnabled() == item.enabled, item.name);
        }
        // Order of the File menu, separators included.
        QStringList order;
        // Separators are kept here, unlike in fileCommands, so their object names pin down where
        // each divider sits.
        for (QAction* a : MainForm->menu(QStringLiteral("mnuFile"))->actions())
            order << a->objectName();
        QCOMPARE(order, QStringList({"mnuFileCreate", "mnuFileOpen", "mnuFileClose", "mnuSep1", "mnuFileSave",
                                     "mnuFileSaveAs", "mnuSep3", "mnuFileRun", "mnuSep2", "mnuFileExit"}));
        QStringList bar;
        for (QAction* a : MainForm->menuBar()->actions())
            bar << a->objectName();
        // All four menus are on the bar in this order, whether hidden or not.
        QCOMPARE(bar, QStringList({"mnuFile", "mnuEdit", "mnuHelp", "mnuEdit2"}));
        // The menu bar shows no title without a command: Edit2 has none.
        QStringList titles;
        // Only titles the bar actually shows: on the start page Edit is hidden, and Edit2 is
        // hidden too.
        for (QAction* a : MainForm->menuBar()->actions())
            if (a->isVisible())
                titles << a->text();
        QCOMPARE(titles, QStringList({"&File", "&Help"}));

        // The status bar is found by object name, and labelText reads each panel's label by name.
        // Panel 1 holds the fixed text "Status"; panels 2 and 3 need only be non-empty.
        QStatusBar* status = MainForm->findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
        QVERIFY(status);
        QCOMPARE(labelText(status, "StatusBar1.Panel(1)"), QStringLiteral("Status"));
        QVERIFY(!labelText(status, "StatusBar1.Panel(2)").isEmpty());
        QVERIFY(!labelText(status, "StatusBar1.Panel(3)").isEmpty());
    }

    void ctrlSDoesNothingOnTheStartPage()
    {
        openMainWindow();
        // The window is activated so the key press reaches its shortcuts. Save is hidden on the
        // start page, so Ctrl+S must raise neither a message nor a dialog.
        MainForm->activateWindow();
        QTest::keyClick(MainForm, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(env->ui.messages.isEmpty());
        QVERIFY(env->ui.dialogs.isEmpty());
    }

    void saveWithoutEditorSaysNothingToSave()
    {
        openMainWindow();
        // The handler is called directly, bypassing the hidden menu item. With only the start page
        // open, one Exclamation box is the whole result.
        MainForm->mnuFileSave_Click();
        QCOMPARE(env->ui.messages.size(), 1);
        QCOMPARE(env->ui.messages[0].text, QStringLiteral("Nothing to Save!"));
        QCOMPARE(env->ui.messages[0].title, QStringLiteral("mnuFileSave_Click Error!"));
        QCOMPARE(env->ui.messages[0].icon, MsgIcon::Exclamation);
        QVERIFY(env->ui.dialogs.isEmpty());
    }

    void saveDialogCancelledOrChosen()
    {
        openMainWindow();
        addEditorStandIn();

        // No stored folder: the dialog starts in the default folder; Cancel is silent.
        env->ui.queueCancel();
        // The dialog request is recorded even when the dialog is cancelled, so its settings can be
        // checked.
        MainForm->mnuFileSave_Click();
        QCOMPARE(env->ui.dialogs.size(), 1);
        const FileDialogRequest& request = env->ui.dialogs[0];
        QCOMPARE(request.kind, FileDialogRequest::Kind::Save);
        QCOMPARE(request.title, QStringLiteral("Save Files"));
        // Caption and pattern pairs separated by pipes; qtNameFilters turns this into Qt's form,
        // as dialogFiltersShownByQt checks.
        QCOMPARE(request.filter, QStringLiteral("Mero2000 Files (*.tvk)|*.tvk|All Files (*.*)|*.*"));
        QCOMPARE(request.initialDir, defaultFolder());
        QVERIFY(request.overwritePrompt);
        QVERIFY(request.pathMustExist);
        QVERIFY(request.fileName.isEmpty());
        QVERIFY(env->ui.messages.isEmpty());
        QCOMPARE(GetSetting("CommonDialog", "Directory", "<none>"), QStringLiteral("<none>"));
        QCOMPARE(MainForm->cursor().shape(), Qt::ArrowCursor);

        // A chosen file stores its folder with the trailing separator.
        QTemporaryDir data;
        // The trailing "/" is included so the comparison below checks that the stored folder keeps
        // its separator.
        const QString folder = data.path() + QStringLiteral("/Data/");
        QDir().mkpath(folder);
        env->ui.queueFile(folder + QStringLiteral("run1.tvk"));
        MainForm->mnuFileSave_Click();
        // For example, choosing ".../Data/run1.tvk" stores ".../Data/".
        QCOMPARE(GetSetting("CommonDialog", "Directory"), folder);
        QVERIFY(!env->ui.messages.isEmpty());
        const QString last = env->ui.messages.last().text;
        QVERIFY(last == QStringLiteral("Save operation was sucessful.") || last == QStringLiteral("Error saving file."));
        QCOMPARE(MainForm->cursor().shape(), Qt::ArrowCursor);

        // The next Save starts in that folder.
        env->ui.queueCancel();
        MainForm->mnuFileSave_Click();
        // The stored folder becomes the next dialog's initialDir.
        QCOMPARE(env->ui.dialogs.last().initialDir, folder);
    }

    void dialogFiltersShownByQt()
    {
        // "All Files (*.*)" must also list files without an extension.
        QCOMPARE(qtNameFilters(QStringLiteral("Mero2000 Files (*.tvk)|*.tvk|All Files (*.*)|*.*")),
                 QStringList({"Mero2000 Files (*.tvk)", "All Files (*)"}));
    }

    void qtMessageBoxAndDialogs()
    {
        // The real Qt boxes behind the Ui service, answered by a timer.
        QtUi qt;
        QString seenTitle;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            seenTitle = box->windowTitle();
            QCOMPARE(box->text(), QStringLiteral("Do you Want to save?"));
            // MsgIcon::Exclamation is shown as QMessageBox::Warning.
            QCOMPARE(box->icon(), QMessageBox::Warning);
            box->button(QMessageBox::No)->click();
        });
        QCOMPARE(qt.msgBox(QStringLiteral("Do you Want to save?"), MsgButtons::YesNo, MsgIcon::Exclamation,
                           QStringLiteral("MERO2000")),
                 MsgAnswer::No);
        QCOMPARE(seenTitle, QStringLiteral("MERO2000"));

        QTemporaryDir folder;
        const QString chosen = QDir(folder.path()).absoluteFilePath(QStringLiteral("new.tvk"));
        QString seenDir;
        // Starts true, so the check below passes only if the lambda really ran and read false.
        bool seenReadOnly = true;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Save Files"));
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
            seenReadOnly = dialog->testOption(QFileDialog::ReadOnly);
            seenDir = dialog->directory().absolutePath();
            dialog->selectFile(chosen);
            // accept is called through the meta-object as a slot, which closes the dialog with the
            // selected file.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        FileDialogRequest request;
        request.kind = FileDialogRequest::Kind::Save;
        request.title = QStringLiteral("Save Files");
        request.filter = QStringLiteral("Mero2000 Files (*.tvk)|*.tvk|All Files (*.*)|*.*");
        request.initialDir = folder.path();
        request.overwritePrompt = true;
        request.hideReadOnly = true;
        const FileDialogResult result = qt.fileDialog(request);
        QVERIFY(!result.cancelled);
        QCOMPARE(result.fileName, chosen);
        // The dialog opens in the request's initialDir.
        QCOMPARE(seenDir, QDir(folder.path()).absolutePath());
        // Hiding the read-only check box leaves the user free to make a folder.
        QVERIFY(!seenReadOnly);

        // Closing the dialog without accepting it counts as a cancel.
        QTimer::singleShot(0, this, [&] { QApplication::activeModalWidget()->close(); });
        QVERIFY(qt.fileDialog(request).cancelled);

        // An Open dialog returns an existing file without extension as it is named.
        const QString bare = QDir(folder.path()).absoluteFilePath(QStringLiteral("proj"));
        QFile bareFile(bare);
        QVERIFY(bareFile.open(QIODevice::WriteOnly));
        bareFile.close();
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // The name is typed into the dialog's name field, found by object name. If there is no
            // such field, the dialog is accepted as it stands.
            if (auto* name = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr)
                name->setText(QStringLiteral("proj"));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        FileDialogRequest open;
        open.title = QStringLiteral("Get MERO File Input");
        open.filter = QStringLiteral("MERO Input Files (*.tvk)|*.tvk|All Files (*.*)|*.*");
        open.filterIndex = 2;
        open.initialDir = folder.path();
        // Even with a default extension set, the result must be the existing bare file "proj", not
        // "proj.tvk".
        open.defaultExt = QStringLiteral(".tvk");
        const FileDialogResult opened = qt.fileDialog(open);
        QVERIFY(!opened.cancelled);
        QCOMPARE(opened.fileName, bare);

        qt.setMousePointer(MousePointer::Hourglass);
        // Set twice to check that Hourglass does not stack: the single Default call below must
        // remove the override cursor entirely.
        qt.setMousePointer(MousePointer::Hourglass);
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        qt.setMousePointer(MousePointer::Default);
        QVERIFY(!QApplication::overrideCursor());
    }

    // Enter presses a box's default button: the first one, unless the caller
    // names another one the box shows. The scripted Ui records that button and
    // answers Enter with it, as the real box does.
    void enterPressesTheDefaultButton_data()
    {
        QTest::addColumn<MsgButtons>("buttons");
        QTest::addColumn<std::optional<MsgAnswer>>("requested");
        QTest::addColumn<MsgAnswer>("enter");
        // An empty optional means the caller names no default, so the box's first button is the
        // default.
        const std::optional<MsgAnswer> none;
        QTest::newRow("OK") << MsgButtons::OK << none << MsgAnswer::OK;
        QTest::newRow("OK/Cancel") << MsgButtons::OKCancel << none << MsgAnswer::OK;
        QTest::newRow("Yes/No") << MsgButtons::YesNo << none << MsgAnswer::Yes;
        QTest::newRow("Yes/No, No named") << MsgButtons::YesNo << std::optional(MsgAnswer::No) << MsgAnswer::No;
        QTest::newRow("Yes/No/Cancel") << MsgButtons::YesNoCancel << none << MsgAnswer::Yes;
        QTest::newRow("Yes/No/Cancel, Cancel named")
            << MsgButtons::YesNoCancel << std::optional(MsgAnswer::Cancel) << MsgAnswer::Cancel;
        // Retry is not among Yes and No, so the request is ignored and Yes, the first button,
        // stays the default.
        QTest::newRow("Yes/No, a button it does not show named")
            << MsgButtons::YesNo << std::optional(MsgAnswer::Retry) << MsgAnswer::Yes;
    }
    void enterPressesTheDefaultButton()
    {
        QFETCH(MsgButtons, buttons);
        QFETCH(std::optional<MsgAnswer>, requested);
        QFETCH(MsgAnswer, enter);
        const QString text = QStringLiteral("Replace it?");
        const QString title = QStringLiteral("MERO2000");

        ScriptedUi scripted;
        // The scripted box answers as if Enter were pressed, returning its default button.
        scripted.queueEnter();
        QCOMPARE(scripted.msgBox(text, buttons, MsgIcon::None, title, nullptr, requested), enter);
        // The recorded message keeps which button was the default, so it can be checked without a
        // real box.
        QCOMPARE(scripted.messages.first().defaultButton, enter);

        QtUi qt;
        bool closedByEnter = false;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            QTest::keyClick(box, Qt::Key_Return);
            // Read straight after the key press, before the box could be closed any other way.
            closedByEnter = !box->isVisible();
            if (!closedByEnter)
                box->done(-1); // the test fails rather than waits
        });
        const MsgAnswer answer = qt.msgBox(text, buttons, MsgIcon::None, title, nullptr, requested);
        QVERIFY(closedByEnter);
        QCOMPARE(answer, enter);
    }

    void boxesOpenOverTheWindowThatAsks()
    {
        openMainWindow();
        RunWindow* run = RunWindow::form();
        // A known place and size for the centring check below.
        run->setGeometry(340, 260, 420, 300);
        run->show();
        MainForm->activateWindow();
        // Waits for the window system, because activation is asynchronous and the active window
        // could otherwise still be the old one.
        QVERIFY(QTest::qWaitForWindowActive(MainForm));

        // The caller's window, whichever window is active; a hidden caller
        // gives way to the active window.
        QCOMPARE(boxParent(run->findChild<QPushButton*>(QStringLiteral("cmdRun"))), run);
        QCOMPARE(boxParent(nullptr), MainForm);
        run->hide();
        // A hidden window cannot hold a box, so the active main window is used instead.
        QCOMPARE(boxParent(run), MainForm);
        run->show();
        run->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(run));
        // With no caller named, the active window is used, which is now the run window.
        QCOMPARE(boxParent(nullptr), run);

        // The real box: a child of the run window, centred over it.
        MainForm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(MainForm));
        QtUi qt;
        QWidget* parent = nullptr;
        QPoint centre;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            parent = box->parentWidget();
            centre = box->frameGeometry().center();
            box->button(QMessageBox::Ok)->click();
        });
        qt.msgBox(QStringLiteral("Program Completed"), MsgButtons::OK, MsgIcon::None, QStringLiteral("MERO2000"), run);
        QCOMPARE(parent, run);
        // Allows up to 4 pixels of Manhattan distance for frame rounding between the box's centre
        // and the run window's centre.
        QVERIFY2((centre - run->frameGeometry().center()).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("box centre %1,%2").arg(centre.x()).arg(centre.y())));

        // The file dialogs of a window open over it.
        env->ui.queueCancel();
        MainForm->menuItem(QStringLiteral("mnuFileSave"))->setVisible(true);
        addEditorStandIn();
        MainForm->mnuFileSave_Click();
        // The main window's Save dialog is parented to the main window, and the run window's Open
        // dialog below to the run window.
        QCOMPARE(env->ui.dialogs.last().parent, MainForm);
        env->ui.queueCancel();
        run->mnuFileOpen_Click();
        QCOMPARE(env->ui.dialogs.last().parent, run);
    }

    void closeCommand()
    {
        openMainWindow();
        // Kept so the test can check that the same start page instance is still there afterwards.
        StartPage* cover = StartPage::loaded();
        // With the start page active, Close does nothing.
        MainForm->mdiArea()->setActiveSubWindow(cover);
        MainForm->mnuFileClose_Click();
        QCOMPARE(StartPage::loaded(), cover);
        QVERIFY(cover->isMaximized());
        // Close did nothing, so the unload flag is still unset.
        QVERIFY(!EditorUnloadAllowed);

        // With another child active, Close unloads it and the start page comes back maximised.
        MainForm->menuItem(QStringLiteral("mnuFileRun"))->setVisible(false);
        MainForm->menuItem(QStringLiteral("mnuSep2"))->setVisible(false);
        QPointer<QWidget> editor = addEditorStandIn();
        MainForm->mnuFileClose_Click();
        // The closed child's deletion is deferred. Sending the posted DeferredDelete events runs
        // it now, which makes the QPointer null.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!editor);
        QVERIFY(EditorUnloadAllowed);
        QVERIFY(shown("mnuFileRun"));
        QVERIFY(shown("mnuSep2"));
        QVERIFY(cover->isVisible());
        QVERIFY(cover->isMaximized());
        QVERIFY(env->ui.messages.isEmpty());
    }

    // New File, a title typed, then Close, Exit or the main window's closing,
    // Yes to the save question and a save that writes nothing: the editor stays
    // with the project, and the menus stay those of editing, so that Run Mero
    // File cannot run the file on disk in place of the edits on screen.
    void calledOffClosingKeepsTheEditingMenus_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("refused");
        // Each of the three ways of closing is run twice: once with the save dialog cancelled and
        // once with a save that is refused.
        for (const char* command : {"Close", "Exit", "main window"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, dialog cancelled").arg(QLatin1String(command))))
                << QString::fromLatin1(command) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, save refused").arg(QLatin1String(command))))
                << QString::fromLatin1(command) << true;
        }
    }
    void calledOffClosingKeepsTheEditingMenus()
    {
        QFETCH(QString, command);
        QFETCH(bool, refused);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("mill.tvk"));
        openMainWindow();
        // New on the start page opens an empty card editor.
        StartPage::form()->findChild<QPushButton*>(QStringLiteral("cmdNew"))->click();
        QApplication::processEvents();
        CardEditor* editor = CardEditor::loaded();
        QVERIFY(editor && editor->isVisible());
        // A title without a rainfall option: a save of it is refused.
        QVERIFY(editor->fpCardA()->enterText(2, 2, QStringLiteral("Mill Creek")));
        QVERIFY(DataChanged);

        // Yes answers "Do you Want to save?". Then either a file name is given, whose save is
        // refused, or the dialog is cancelled.
        env->ui.queueAnswer(MsgAnswer::Yes);
        if (refused)
            env->ui.queueFile(path);
        else
            env->ui.queueCancel();
        if (command == QLatin1String("Close"))
            MainForm->menuItem(QStringLiteral("mnuFileClose"))->trigger();
        else if (command == QLatin1String("Exit"))
            MainForm->menuItem(QStringLiteral("mnuFileExit"))->trigger();
        else
            QVERIFY(!MainForm->close());
        // Pending deletions are flushed, so an editor that had been unloaded would already be gone
        // before the checks.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(env->ui.messages.first().text, QStringLiteral("Do you Want to save?"));
        QCOMPARE(env->ui.dialogs.size(), 1);
        QCOMPARE(env->ui.texts().contains(QStringLiteral("Error saving file.")), refused);
        // Neither branch may leave a file behind.
        QVERIFY(!QFile::exists(path));
        QVERIFY(MainForm);
        QCOMPARE(CardEditor::loaded(), editor);
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->fpCardA()->CellText(2, 2), QStringLiteral("Mill Creek"));
        QVERIFY(DataChanged);
        // The editing menus stay: Save, its separator and Edit are shown, while Run, Create and
        // Open stay hidden.
        for (const char* name : {"mnuFileSave", "mnuSep3", "mnuEdit"})
            QVERIFY2(shown(name), name);
        for (const char* name : {"mnuFileRun", "mnuSep2", "mnuFileCreate", "mnuFileOpen"})
            QVERIFY2(!shown(name), name);

        DataChanged = false;  // the closing of the test asks nothing
    }

    // The main window's title names the maximised window on screen: the
    // editor while it is open, the start page before and after it, also after
    // an Open that fails.
    void titleNamesTheWindowOnScreen()
    {
        const QString startTitle = QStringLiteral("Mero2000 - [MERO 2000]");
        const QString editorTitle = QStringLiteral("Mero2000 - [Mero Edit Form]");
        openMainWindow();
        QCOMPARE(MainForm->windowTitle(), startTitle);
        QPushButton* newFile = StartPage::form()->findChild<QPushButton*>(QStringLiteral("cmdNew"));
        QPushButton* openFile = StartPage::form()->findChild<QPushButton*>(QStringLiteral("cmdOpen"));
        // Close, then flush deferred deletion and other posted events, so the title has been
        // updated before it is read.
        const auto closeEditor = [] {
            MainForm->menuItem(QStringLiteral("mnuFileClose"))->trigger();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        };

        // Two rounds show that a second New File, after an editor has closed, behaves like the
        // first one.
        for (int round = 1; round <= 2; ++round) {
            newFile->click();
            QApplication::processEvents();
            CardEditor* editor = CardEditor::loaded();
            QVERIFY(editor && editor->isVisible());
            QCOMPARE(MainForm->windowTitle(), editorTitle);
            QVERIFY(editor->fpCardA()->enterText(2, 2, QStringLiteral("Mill Creek")));
            QCOMPARE(MainForm->windowTitle(), editorTitle);
            // Drops earlier records, so texts() holds only what this close asks.
            env->ui.clearRecord();
            // No to the save question discards the typed title along with the editor.
            env->ui.queueAnswer(MsgAnswer::No);
            closeEditor();
            QCOMPARE(env->ui.texts(), QStringList({"Do you Want to save?"}));
            QVERIFY(!CardEditor::loaded());
            QCOMPARE(MainForm->windowTitle(), startTitle);
        }

        env->ui.queueFile(QStringLiteral(MERO_EXAMPLES_DIR "/design_storms.tvk"));
        openFile->click();
        QVERIFY(CardEditor::loaded() && CardEditor::loaded()->isVisible());
        QCOMPARE(MainForm->windowTitle(), editorTitle);
        // The typing above went with the editors it was done in: Close of the
        // file opened since asks nothing.
        env->ui.clearRecord();
        closeEditor();
        QVERIFY(env->ui.messages.isEmpty());
        QVERIFY(!CardEditor::loaded());
        QCOMPARE(MainForm->windowTitle(), startTitle);

        // A file that ends where a catchment's card D is due: the storms are
        // read into the editor, which is not shown.
        QTemporaryDir folder;
        const QString broken = folder.filePath(QStringLiteral("broken.tvk"));
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Raw bytes with "\r\n" line ends, like the example files.
        file.write(" 2MILL CREEK\r\n 110-YEAR    10  1.7\r\n\r\n 20 1 15.0BAS-01  1CATCHMENT\r\n");
        file.close();
        env->ui.clearRecord();
        env->ui.queueFile(broken);
        openFile->click();
        QApplication::processEvents();
        QCOMPARE(env->ui.texts(), QStringList({"Input past end of file"}));
        // The editor may still exist after reading the storms, but it must not be shown.
        QVERIFY(!CardEditor::loaded() || !CardEditor::loaded()->isVisible());
        QCOMPARE(MainForm->windowTitle(), startTitle);
    }

    // Files that fail at Open, each in a way of its own: the start page stays
    // with its menus, and New File from the menu then opens an empty project.
    void failedOpenLeavesTheStartMenus_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: a folder of the file's name
        QTest::addColumn<QString>("message");
        // The first six lines of the example file.
        QTest::newRow("cut after card C") << exampleLines("design_storms.tvk", 6) << "Input past end of file";
        // Cut in the first storm's first card, before its first depth.
        QTest::newRow("cut inside the B1 cards")
            << exampleLines("recorded_storms.tvk", 2).left(exampleLines("recorded_storms.tvk", 1).size() + 12)
            << "Error reading hyetograph input card";
        // A line longer than a card is a run-time error in the storm reader.
        QTest::newRow("run-time error in the reader")
            << exampleLines("design_storms.tvk", 2) + QByteArray(" 2") + QByteArray(85, '9') + "\r\n"
            << "Unable to read the file";
        QTest::newRow("not a card file") << QByteArray("Minutes of the drainage meeting\r\n")
                                         << "Error on File, Check file for correct format";
        // Empty content selects the folder case in the test below.
        QTest::newRow("a folder") << QByteArray() << "it is a folder";
    }
    void failedOpenLeavesTheStartMenus()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QTemporaryDir folder;
        QString path = folder.filePath(QStringLiteral("project.tvk"));
        // A folder named project.tvk takes the place where the file would be.
        if (content.isEmpty())
            QVERIFY(QDir().mkpath(path));
        else
            path = writeFile(folder, QStringLiteral("project.tvk"), content);
        openMainWindow();
        // The start menus are checked before the open, so the later check shows they are
        // unchanged.
        QCOMPARE(fileCommands(), startCommands);

        openFromTheMenu(path);
        QCOMPARE(env->ui.messages.size(), 1);
        QVERIFY2(env->ui.messages[0].text.contains(message), qPrintable(env->ui.messages[0].text));
        QVERIFY(!CardEditor::loaded() || !CardEditor::loaded()->isVisible());
        QVERIFY(StartPage::loaded()->isVisible());
        QCOMPARE(fileCommands(), startCommands);
        QVERIFY(!shown("mnuEdit"));

        env->ui.clearRecord();
        MainForm->menuItem(QStringLiteral("mnuFileCreate"))->trigger();
        QApplication::processEvents();
        CardEditor* editor = CardEditor::loaded();
        QVERIFY(editor && editor->isVisible());
        // The new editor is the main window's active child.
        QCOMPARE(MainForm->activeChild(), editor);
        QVERIFY(!StartPage::loaded()->isVisible());
        // Row 2 is empty in both columns, so nothing read from the failed file was carried over.
        for (int col : {1, 2})
            QCOMPARE(editor->fpCardA()->CellText(col, 2), QString());
        QCOMPARE(fileCommands(), editingCommands);
        QVERIFY(shown("mnuEdit"));
        QVERIFY(env->ui.messages.isEmpty());
    }

    // New File, a title typed, Close and No: the edits go with the editor, so
    // an Open that fails afterwards and Exit ask nothing about them.
    void noSaveQuestionOnceTheEditorHasClosed()
    {
        QTemporaryDir folder;
        // Text that is not card data, so opening it fails with the format error.
        const QString letter = writeFile(folder, QStringLiteral("minutes.tvk"), "Minutes of the meeting\r\n");
        openMainWindow();
        StartPage::form()->findChild<QPushButton*>(QStringLiteral("cmdNew"))->click();
        QApplication::processEvents();
        QVERIFY(CardEditor::loaded() && CardEditor::loaded()->isVisible());
        QVERIFY(CardEditor::loaded()->fpCardA()->enterText(2, 2, QStringLiteral("Mill Creek")));
        env->ui.queueAnswer(MsgAnswer::No);
        MainForm->menuItem(QStringLiteral("mnuFileClose"))->trigger();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(env->ui.texts(), QStringList({"Do you Want to save?"}));
        QVERIFY(!CardEditor::loaded());

        env->ui.clearRecord();
        openFromTheMenu(letter);
        QCOMPARE(env->ui.texts(), QStringList({"Error on File, Check file for correct format"}));

        env->ui.clearRecord();
        // The QPointer tracks the main window: Exit deletes it with deferred deletion, so the
        // pointer is null after the flush.
        QPointer<MainWindow> window = MainForm;
        MainForm->menuItem(QStringLiteral("mnuFileExit"))->trigger();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
        QVERIFY(env->ui.messages.isEmpty());
        QVERIFY(env->ui.dialogs.isEmpty());
    }

    // A name typed without an extension is saved with the card files' own,
    // before the dialog's question about replacing a file of that name; a
    // name with an extension of its own is kept as typed.
    void savedNameWithoutExtensionTakesTvk_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("no extension") << "elm grove"
                                      << "elm grove.tvk";
        QTest::newRow("card file extension") << "elm grove.tvk"
                                             << "elm grove.tvk";
        QTest::newRow("extension of its own") << "plan.data"
                                              << "plan.data";
        // ".TVK" in capitals counts as an extension, so the name is kept as typed.
        QTest::newRow("extension in capitals") << "ELM.TVK"
                                               << "ELM.TVK";
        // The point belongs to the folder "v1.2", so the name "elm" still has no extension and
        // gains ".tvk".
        QTest::newRow("a point in the folder only") << "v1.2/elm"
                                                    << "v1.2/elm.tvk";
    }

    void savedNameWithoutExtensionTakesTvk()
    {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QTemporaryDir folder;
        // The v1.2 folder is created so that the last row's path exists.
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("v1.2")));
        openMainWindow();
        openFromTheMenu(QStringLiteral(MERO_EXAMPLES_DIR "/design_storms.tvk"));
        QVERIFY(CardEditor::loaded());
        env->ui.clearRecord();
        env->ui.queueFile(folder.filePath(typed));
        MainForm->menuItem(QStringLiteral("mnuFileSave"))->trigger();
        QCOMPARE(env->ui.dialogs.size(), 1);
        // The save dialog request carries ".tvk" as its default extension.
        QCOMPARE(env->ui.dialogs[0].defaultExt, QStringLiteral(".tvk"));
        QCOMPARE(env->ui.texts().last(), QStringLiteral("Save operation was sucessful."));
        QStringList written;
        // Walks every file under the folder, subfolders included, so exactly one file with the
        // expected relative name must be there.
        QDirIterator it(folder.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            written << QDir(folder.path()).relativeFilePath(it.next());
        QCOMPARE(written, QStringList{saved});
        // The stored folder is the saved file's folder plus "/". For "v1.2/elm.tvk" that is the
        // v1.2 folder.
        QCOMPARE(GetSetting("CommonDialog", "Directory"), QFileInfo(folder.filePath(saved)).path() + QLatin1Char('/'));
        closeMainWindowDiscardingEdits();
    }

    // While the editor holds the project the change flag stands as before:
    // File > Save leaves it, and Close then asks.
    void closeAfterSaveStillAsks()
    {
        QTemporaryDir folder;
        openMainWindow();
        openFromTheMenu(QStringLiteral(MERO_EXAMPLES_DIR "/design_storms.tvk"));
        CardEditor* editor = CardEditor::loaded();
        QVERIFY(editor && editor->isVisible());
        // Typing a new title sets the change flag.
        QVERIFY(editor->fpCardA()->enterText(2, 2, QStringLiteral("DESIGN STORMS, REVISED")));
        env->ui.queueFile(folder.filePath(QStringLiteral("revised.tvk")));
        MainForm->menuItem(QStringLiteral("mnuFileSave"))->trigger();
        QCOMPARE(env->ui.texts().last(), QStringLiteral("Save operation was sucessful."));

        env->ui.clearRecord();
        env->ui.queueAnswer(MsgAnswer::No);
        MainForm->menuItem(QStringLiteral("mnuFileClose"))->trigger();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Close still asks, because the successful save left the change flag set.
        QCOMPARE(env->ui.texts(), QStringList({"Do you Want to save?"}));
        QVERIFY(!CardEditor::loaded());
        // After the editor closes, the File menu is back to the start commands.
        QCOMPARE(fileCommands(), startCommands);
    }

    void createNewFromMenuKeepsTheFlags()
    {
        openMainWindow();
        // The handler is called directly, as the menu item would call it.
        MainForm->mnuFileCreate_Click();
        QVERIFY(!env->ui.pointerChanges.isEmpty());
        // The first pointer change is to the hourglass.
        QCOMPARE(env->ui.pointerChanges.first(), MousePointer::Hourglass);
        // All five card flags are false: a new project starts with no cards available.
        QVERIFY(!CardAvailable.A && !CardAvailable.B1 && !CardAvailable.B2 && !CardAvailable.C && !CardAvailable.D);
        // titles() lists the recorded box titles, and none may be the handler's error title.
        QVERIFY(!env->ui.titles().contains(QStringLiteral("mnuFileCreate_Click Error!")));
    }

};

// Generates main, which creates the QApplication and runs every private slot. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
