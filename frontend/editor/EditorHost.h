// What the card editor and the slope builder need of the main window that
// holds them: its MDI area, its menus, its Save command and the start page.
// The main window lives in app/, above editor/, so it implements this and
// tells the editor at start-up how to find it.
#pragma once

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QString;
class QWidget;

class EditorHost {
public:
    // The main window itself; the slope builder is owned by it.
    virtual QWidget* hostWindow() = 0;
    virtual QMdiArea* mdiArea() const = 0;
    // Adds a child window to the main window; returns its frame.
    virtual QMdiSubWindow* addChildForm(QWidget* form) = 0;
    // The menu item or menu named `name` ("mnuFileSave", "mnuEdit", ...).
    virtual QAction* menuItem(const QString& name) const = 0;
    // The pop-up menu of a menu title ("mnuEdit" for the grids' pop-up menu).
    virtual QMenu* menu(const QString& name) const = 0;
    // File > Save with its dialog and messages; true when the file was written.
    virtual bool saveProject() = 0;
    // Hides the start page when it is loaded.
    virtual void hideStartPage() = 0;

protected:
    ~EditorHost() = default;
};

// The main window as the editor's host, or nullptr while there is none.
EditorHost* editorHost();
// Set by the main window: how to find the current main window.
void setEditorHostLookup(EditorHost* (*lookup)());
