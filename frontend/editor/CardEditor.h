// The card editor: the child window in which the engineer edits one project in
// five grids, one per record set: fpCardA (card A), fpCardB1 (B1 cards),
// fpCardB2 (B2 cards), fpCardC (C cards) and fpCardD (D and D1 cards).  The
// grids are the only copy of the project; the card-file readers fill them, the
// writer reads them and every editing rule works on their cells.
//
// Grid layout (row 1 labels, data from row 2; grids B1, C and D end with a
// button row; grid B2 has 100 fixed data rows; rows r of C and D are one
// catchment) is built by LayoutGrids.
#pragma once

#include <QMdiSubWindow>
#include <QString>
#include <QVariant>
#include <initializer_list>

class CardGrid;
class QLabel;
class QPushButton;

class CardEditor : public QMdiSubWindow {
    Q_OBJECT
public:
    // The editor, loaded into the main window on first use (Form_Load runs then).
    static CardEditor *form();
    // The editor when it is loaded, otherwise nullptr.
    static CardEditor *loaded();

    ~CardEditor() override;

    // The grids and controls, named as the window's controls.
    CardGrid *fpCardA() const { return fpCardA_; }
    CardGrid *fpCardB1() const { return fpCardB1_; }
    CardGrid *fpCardB2() const { return fpCardB2_; }
    CardGrid *fpCardC() const { return fpCardC_; }
    CardGrid *fpCardD() const { return fpCardD_; }
    QLabel *lblTitle() const { return lblTitle_; }
    QPushButton *cmdA() const { return cmdA_; }
    QPushButton *cmdB1() const { return cmdB1_; }
    QPushButton *cmdB2() const { return cmdB2_; }
    QPushButton *cmdCD() const { return cmdCD_; }
    QPushButton *cmdBack() const { return cmdBack_; }

    // The rainfall option of grid A as last accepted: null (invalid QVariant)
    // after loading, else its text.
    QVariant PreviousRainfallOption;

    // Gives every grid its layout afresh: sizes, labels, cell kinds, limits,
    // choice entries, colours, button rows; all data cells empty.
    void LayoutGrids();

    // Hides all five grids.
    void Clear();

    // Fits a typed number to the width and decimals of its card field; shows
    // the "Value Change" warning when the number is cut.
    static QString FitToField(int Width, int Decimals, const QString &Value);

public slots:
    // Record sets.
    void cmdA_Click();
    void cmdB1_Click();
    void cmdB2_Click();
    void cmdCD_Click();
    void cmdBack_Click();
    // Runs Form_Activate as a first activation (record set A shown); the
    // card-file reader calls it at the end of an Open.
    void ForceFormActivate();
    // The main window's menus of the editing state: Save and Edit shown;
    // Create New, Open and Run Mero File hidden.
    void ShowEditingMenus();

    // Window events.
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void Form_Unload(int &Cancel);
    void Form_KeyUp(int &KeyCode, int &Shift);

    // Grid events.
    void fpCardA_GotFocus();
    void fpCardA_Change(int Col, int Row);
    void fpCardA_KeyDown(int &KeyCode, int &Shift);
    void fpCardA_MouseUp(int Button, int Shift, float X, float Y);
    void fpCardB1_ButtonClicked(int Col, int Row, int ButtonDown);
    void fpCardB1_Change(int Col, int Row);
    void fpCardB1_MouseUp(int Button, int Shift, float X, float Y);
    void fpCardB2_Change(int Col, int Row);
    void fpCardC_ButtonClicked(int Col, int Row, int ButtonDown);
    void fpCardC_Change(int Col, int Row);
    void fpCardC_Click(int Col, int Row);
    void fpCardC_KeyDown(int &KeyCode, int &Shift);
    void fpCardC_KeyUp(int &KeyCode, int &Shift);
    void fpCardC_MouseUp(int Button, int Shift, float X, float Y);
    void fpCardD_ButtonClicked(int Col, int Row, int ButtonDown);
    void fpCardD_Change(int Col, int Row);
    void fpCardD_Click(int Col, int Row);
    void fpCardD_KeyDown(int &KeyCode, int &Shift);
    void fpCardD_KeyUp(int &KeyCode, int &Shift);
    void fpCardD_MouseUp(int Button, int Shift, float X, float Y);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CardEditor();
    void buildControls();
    void connectEvents();
    void setCardButtons();
    // Grid A shown with (1, 2), the rainfall option, as its current and active cell.
    void showGridAAtRainfallOption();
    // The storm button that matches a rainfall option: "0" (hyetograph, B1
    // cards) or "1" (one-hour depth, B2 cards); no choice yet leaves both.
    void enableStormButtonFor(const QString &option);
    // A storm grid alone, from cell (1, 2), with the focus: the others are
    // hidden in the order given before Clear.
    void showStormGrid(CardGrid *shown, std::initializer_list<CardGrid *> others, const QString &title);
    // Fits cell (col, row) of a grid with (width, decimals) when it holds a number.
    void fitCell(CardGrid *grid, int col, int row, int width, int decimals);
    // FitToField's text, and whether it was cut; FitToField's message.
    static QString fittedText(int Width, int Decimals, const QString &Value, bool &cut);
    static void widthMessage(int Width);
    // Grid D's rules for cell (Col, Row): fitting, and after a change (not a
    // click alone) the couplings; marks the project changed.
    void gridDRules(int Col, int Row, bool changed);
    // After a key in grid C or D: Delete clears the active cell; the moving
    // keys make the other grid follow to the same row.
    void keepInStep(CardGrid *own, CardGrid *other, int KeyCode, bool toGridC);
    void popUpEditMenu(CardGrid *grid, int Button, float X, float Y);
    // The catchment row of grid D that "Build Slope" builds the slope for,
    // and how the builder names that catchment.
    int slopeCatchmentRow();
    QString catchmentName(int row);

    // Key preview: the control that has the focus while Form_KeyUp runs.
    QWidget *focusedControl_ = nullptr;
    // Set while the editor has not been activated since it opened or a card
    // file was read into it: that activation starts at record set A.
    bool firstActivation_ = true;
    // The row of grid D the user was on before the active cell moved onto
    // the button row (a press on "Build Slope" moves it there).
    int gridDRowBeforeButtons_ = 2;
    // The Delete key being pressed in grid D empties a value.
    bool deletingValue_ = false;

    QWidget *page_ = nullptr;
    QLabel *lblTitle_ = nullptr;
    QPushButton *cmdA_ = nullptr;
    QPushButton *cmdB1_ = nullptr;
    QPushButton *cmdB2_ = nullptr;
    QPushButton *cmdCD_ = nullptr;
    QPushButton *cmdBack_ = nullptr;
    QLabel *Image1_ = nullptr;
    CardGrid *fpCardA_ = nullptr;
    CardGrid *fpCardB1_ = nullptr;
    CardGrid *fpCardB2_ = nullptr;
    CardGrid *fpCardC_ = nullptr;
    CardGrid *fpCardD_ = nullptr;
};
