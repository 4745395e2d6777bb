// The main window: a multiple-document window holding the start page and the
// card editor, with the program's menu bar, a picture strip along the top and
// the status bar. Other windows find its menus by their objectName (e.g.
// "mnuFileSave") and call its commands as member functions through MainForm;
// the card editor reaches it through the EditorHost it implements.
#pragma once

#include "editor/EditorHost.h"

#include <QMainWindow>
#include <QPointer>

class CommonDialog;
class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

class MainWindow : public QMainWindow, public EditorHost {
    Q_OBJECT
public:
    MainWindow();
    ~MainWindow() override;

    QWidget* hostWindow() override { return this; }
    QMdiArea* mdiArea() const override { return mdiArea_; }
    // The file dialog of the main window (Open and Save of card files).
    CommonDialog* cdlMero() const { return cdlMero_; }
    // The menu item or menu named `name` ("mnuFileSave", "mnuEdit", ...).
    QAction* menuItem(const QString& name) const override;
    // The pop-up menu of a menu title ("mnuEdit" for the grids' pop-up menu).
    QMenu* menu(const QString& name) const override;

    // Adds a child window to the main window; returns its frame.
    QMdiSubWindow* addChildForm(QWidget* form) override;
    // The child window whose form (or frame) carries `formName`, or nullptr.
    QMdiSubWindow* childForm(const QString& formName) const;
    // The child window the main window treats as active, or nullptr.
    QMdiSubWindow* activeChild() const;

    // File > Save: the Save dialog, writing the editor's grids and the
    // outcome's message. True when the file was written.
    bool saveProject() override;
    void hideStartPage() override;
    // The menus of the start state: Create New, Open and Run Mero File shown,
    // Save and the Edit menu hidden.
    void ShowStartMenus();

public slots:
    // Load step: menus of the start state and the stored placement.
    void MDIForm_Load();

    void mnuFileCreate_Click();
    void mnuOpenMero_Click();
    void mnuFileClose_Click();
    void mnuFileSave_Click();
    void mnuFileRun_click();
    void mnuFileExit_Click();
    void mnuHelpAbout_Click();

    void mnuEditCut_Click();
    void mnuEditCopy1_Click();
    void mnuEditPaste_Click();
    void mnuEdit2Back_click();
    void mnuEdit2Clear_click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void MDIForm_QueryUnload();
    // Brings a placement whose title bar is off the available screen, or
    // whose frame is off it and larger than it, back onto it, shrunk where it
    // is larger; one in reach stays as it is. `wholly`: any frame not wholly
    // on its screen is brought onto it. True when the window was moved.
    bool keepFrameOnScreen(bool wholly);
    // After the window is shown with a stored placement: keepFrameOnScreen
    // once the frame is known, looking for it for a while.
    void lookForFrame();
    void buildMenus();
    void buildStatusBar();
    QAction* addItem(QMenu* menu, const char* name, const QString& caption, const char* slot = nullptr,
                     const QKeySequence& shortcut = QKeySequence());
    QAction* addSeparator(QMenu* menu, const char* name);
    QMenu* addMenu(QWidget* parentMenu, const char* name, const QString& caption);
    void updateClock();

    QMdiArea* mdiArea_ = nullptr;
    CommonDialog* cdlMero_ = nullptr;
    QLabel* datePanel_ = nullptr;
    QLabel* timePanel_ = nullptr;
    bool queryUnloadDone_ = false;
    // A stored placement whose frame has still to be brought on screen.
    bool storedPlacementToCheck_ = false;
    // The stored placement was moved onto the screen before the frame was
    // known: the frame goes wholly onto the screen once it is.
    bool movedOnScreen_ = false;
    int frameLooks_ = 0;
};
