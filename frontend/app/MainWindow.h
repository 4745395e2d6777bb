// The main window: a multiple-document window holding the start page and the
// card editor, with the program's menu bar, a picture strip along the top and
// the status bar. Other windows reach its menus by name (QAction objectName,
// e.g. "mnuFileSave") and its commands by slot name through MainForm.
#pragma once

#include <QMainWindow>
#include <QPointer>

class CommonDialog;
class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow();
    ~MainWindow() override;

    QMdiArea* mdiArea() const { return mdiArea_; }
    // The file dialog of the main window (Open and Save of card files).
    CommonDialog* cdlMero() const { return cdlMero_; }
    // The menu item or menu named `name` ("mnuFileSave", "mnuEdit", ...).
    QAction* menuItem(const QString& name) const;
    // The pop-up menu of a menu title ("mnuEdit" for the grids' pop-up menu).
    QMenu* menu(const QString& name) const;

    // Adds a child window to the main window; returns its frame.
    QMdiSubWindow* addChildForm(QWidget* form);
    // The child window whose form (or frame) carries `formName`, or nullptr.
    QMdiSubWindow* childForm(const QString& formName) const;
    // The child window the main window treats as active, or nullptr.
    QMdiSubWindow* activeChild() const;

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

private:
    void MDIForm_QueryUnload();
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
};
