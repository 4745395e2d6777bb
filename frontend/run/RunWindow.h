// The run window: the user picks the input card file, may name the three
// outputs, and runs the engine on it. A top-level window shown modally from
// the main window; Help > About and Help > Technical Support hide it.
#pragma once

#include <QMainWindow>

#include <optional>

class CommonDialog;
class QLabel;
class QLineEdit;
class QPushButton;
struct RunNames;

class RunWindow : public QMainWindow {
    Q_OBJECT
public:
    // The run window, loaded on first use.
    static RunWindow* form();
    static RunWindow* loaded();

    // Help > About and Help > Technical Support open boxes of the program's
    // application layer, above run/; the main window hands them in at start-up.
    static void setHelpBoxes(void (*showAbout)(), void (*showSupport)());

    // Shows the window modally; returns when it is hidden or unloaded.
    void showModal();
    // Shows the window without modality (after the support box closes).
    void showModeless();

    CommonDialog* cdlMERO() const { return cdlMERO_; }

    // The names of a run, in their declared order.
    QString InputName;
    QString InterfaceName;
    QString PeakName;
    QString ReportName;
    QString SavedInputName;

public slots:
    void cmdBrowse_Click();
    void mnuFileOpen_Click();
    void cmdRun_Click();
    void KillBuffer();
    void Clear_All();
    void Clear_Inputs();
    void Clear_Visible();
    void mnuNew_Click();
    void mnuClear_Click();
    void mnuFileClose_Click();
    void mnuFileExit_Click();
    void mnuHelpAbout_Click();
    void mnuHelpTech_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    RunWindow();
    void Form_Load();
    void buildMenus();
    void buildControls();
    // Makes `folder` the current folder, or says that it does not exist or
    // cannot be entered, naming it, followed by `consequence`.
    bool folderEntered(const QString& folder, const QString& consequence);
    // False, after saying which and putting the focus there, when a typed
    // output name holds a folder: the outputs go to the folder shown.
    bool outputNamesHoldNoFolder(const RunNames& names);
    enum class PeakFileAnswer { NotInQuestion, Replace, Keep };
    // Asks before a run whose peak file exists and would be written.
    PeakFileAnswer askAboutPeakFile(const RunNames& names);
    // The earlier peak file under the name it was set aside as, or nothing
    // after saying that it could not be set aside.
    std::optional<QString> setPeakFileAside(const QString& peak);
    // Once the run is over: deletes the earlier peak file set aside as
    // `aside` when the run wrote a new `peak`, else puts it back. What the
    // user is to be told of it, or the empty text.
    QString settlePeakFile(const QString& peak, const QString& aside, bool newPeakWritten);
    // `reportWritten`: this run made or wrote the report. `peakNote` is added
    // on a line of its own.
    void reportOutcome(int outcome, bool reportWritten, const QString& peakNote);
    void clearScreen();
    // Empties the four name variables (SavedInputName is always set before use).
    void clearNames();

    CommonDialog* cdlMERO_ = nullptr;
    // The folder of the chosen card file, where the run takes place; empty in
    // the no-file state.
    QString runFolder_;
    QPushButton* cmdBrowse_ = nullptr;
    QPushButton* cmdRun_ = nullptr;
    QLineEdit* txtOut_ = nullptr;
    QLineEdit* txtSwm_ = nullptr;
    QLineEdit* txtPeak_ = nullptr;
    QLabel* lblInputCaption_ = nullptr;
    QLabel* lblInput_ = nullptr;
    QLabel* lblOutput_ = nullptr;
    QLabel* lblInstruct_ = nullptr;
};

// The report, interface and peak names of a run of `inputName` with the
// typed names (blank ones take the base of the input name). Raises "Invalid
// procedure call or argument" when the input name cannot be cut to a base.
struct RunNames {
    QString input;
    QString report;
    QString interface;
    QString peak;
};
RunNames buildRunNames(const QString& inputName, const QString& typedReport, const QString& typedInterface,
                       const QString& typedPeak);
// The same, or nothing when the input name cannot be cut to a base.
std::optional<RunNames> runNamesOf(const QString& inputName, const QString& typedReport,
                                   const QString& typedInterface, const QString& typedPeak);
