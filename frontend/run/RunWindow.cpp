#include "run/RunWindow.h"

#include "mero/merof95.h"
#include "platform/CommonDialog.h"
#include "platform/Files.h"
#include "platform/Pictures.h"
#include "platform/RuntimeError.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "platform/Ui.h"
#include "run/MeroLibrary.h"
#include "run/PeakFileCatchments.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {
QPointer<RunWindow> instance;
// The boxes of Help > About and Help > Technical Support (see setHelpBoxes).
void (*showAboutBox)() = nullptr;
void (*showSupportBox)() = nullptr;

const QString RunTitle = QStringLiteral("MERO2000");

// The application pointer back to the default however a run ends.
struct PointerGuard {
    ~PointerGuard() { ui().setMousePointer(MousePointer::Default); }
};

QString trimmedBlanks(const QString& text)
{
    // Leading and trailing blanks only: the names keep any other character.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

// The folder of the dialog's chosen file, without its trailing separator.
QString chosenFolder(const CommonDialog& dialog)
{
    return dialog.FileName.left(dialog.FileName.size() - dialog.FileTitle.size() - 1);
}

// A name of the current folder as the messages show it: in full.
QString shownPath(const QString& name) { return QDir::toNativeSeparators(QDir::current().absoluteFilePath(name)); }
} // namespace

std::optional<RunNames> runNamesOf(const QString& inputName, const QString& typedReport,
                                   const QString& typedInterface, const QString& typedPeak)
{
    RunNames names{trimmedBlanks(inputName), trimmedBlanks(typedReport), trimmedBlanks(typedInterface),
                   trimmedBlanks(typedPeak)};
    // The base is the input name without a four-character extension such as
    // ".tvk"; any other name is its own base.
    const QString lastFour = names.input.right(4);
    QString base = names.input;
    if (lastFour.startsWith(QLatin1Char('.'))) {
        if (names.input.size() < 4)
            return std::nullopt;
        base = names.input.left(names.input.size() - 4);
    }
    for (QString* name : {&names.report, &names.interface, &names.peak}) {
        if (name->isEmpty())
            *name = base;
    }
    names.report = trimmedBlanks(names.report + QStringLiteral(".tvo"));
    names.interface = trimmedBlanks(names.interface + QStringLiteral(".tvd"));
    names.peak = trimmedBlanks(names.peak + QStringLiteral("Peak") + QStringLiteral(".tvk"));
    return names;
}

RunNames buildRunNames(const QString& inputName, const QString& typedReport, const QString& typedInterface,
                       const QString& typedPeak)
{
    const std::optional<RunNames> names = runNamesOf(inputName, typedReport, typedInterface, typedPeak);
    if (!names)
        raiseError(ErrorNumber::InvalidProcedureCall);
    return *names;
}

RunWindow* RunWindow::form()
{
    if (!instance)
        instance = new RunWindow();
    return instance;
}

RunWindow* RunWindow::loaded()
{
    return instance;
}

RunWindow::RunWindow() : QMainWindow(nullptr)
{
    setObjectName(QStringLiteral("frmMERO98"));
    setWindowTitle(QStringLiteral("MERO2000 Input\\Output File Entry Form"));
    setAttribute(Qt::WA_DeleteOnClose);

    cdlMERO_ = new CommonDialog(QStringLiteral("cdlMERO"), this);
    cdlMERO_->DialogTitle = QStringLiteral("Get MERO File Input");
    cdlMERO_->Filter = QStringLiteral("MERO Input Files (*.tvk)|*.tvk|All Files (*.*)|*.*");
    cdlMERO_->FilterIndex = 1;
    cdlMERO_->DefaultExt = QStringLiteral(".tvk");
    cdlMERO_->InitDir = defaultFolder();

    buildMenus();
    buildControls();
    Form_Load();
}

void RunWindow::buildMenus()
{
    struct Item {
        const char* name;
        const char* caption;
        void (RunWindow::*handler)();
    };
    auto addMenu = [this](const char* name, const QString& caption) {
        QMenu* m = menuBar()->addMenu(caption);
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        return m;
    };
    auto addItem = [this](QMenu* m, const Item& item) {
        QAction* a = m->addAction(QString::fromLatin1(item.caption));
        a->setObjectName(QString::fromLatin1(item.name));
        connect(a, &QAction::triggered, this, item.handler);
    };
    QMenu* file = addMenu("mnuFile", QStringLiteral("&File"));
    addItem(file, {"mnuNew", "&New", &RunWindow::mnuNew_Click});
    addItem(file, {"mnuFileClose", "&Close", &RunWindow::mnuFileClose_Click});
    file->addSeparator()->setObjectName(QStringLiteral("mnuSep1"));
    addItem(file, {"mnuFileExit", "E&xit", &RunWindow::mnuFileExit_Click});
    QMenu* option = addMenu("mnuOption", QStringLiteral("&Option"));
    addItem(option, {"mnuClear", "&Clear All Entries", &RunWindow::mnuClear_Click});
    QMenu* help = addMenu("mnuHelp", QStringLiteral("&Help"));
    addItem(help, {"mnuHelpAbout", "&About", &RunWindow::mnuHelpAbout_Click});
    addItem(help, {"mnuHelpTech", "&Technical Support", &RunWindow::mnuHelpTech_Click});
}

void RunWindow::buildControls()
{
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);

    // Instruction band with the program's picture.
    auto* top = new QHBoxLayout();
    auto* picture = new PictureBox(Picture::Logo, central);
    picture->setObjectName(QStringLiteral("picLogo"));
    picture->setFixedSize(56, 56);
    top->addWidget(picture, 0, Qt::AlignTop);
    lblInstruct_ = new QLabel(central);
    lblInstruct_->setObjectName(QStringLiteral("lblInstruct"));
    lblInstruct_->setWordWrap(true);
    top->addWidget(lblInstruct_, 1);
    column->addLayout(top);

    // The input file.
    auto* inputFrame = new QGroupBox(central);
    inputFrame->setObjectName(QStringLiteral("fraInput"));
    auto* inputRow = new QGridLayout(inputFrame);
    cmdBrowse_ = new QPushButton(QStringLiteral("&Browse For Input File"), inputFrame);
    cmdBrowse_->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse_->setToolTip(QStringLiteral("Searches for input file"));
    lblInputCaption_ = new QLabel(QStringLiteral("Input File:"), inputFrame);
    lblInputCaption_->setObjectName(QStringLiteral("lblInputCaption"));
    lblInput_ = new QLabel(inputFrame);
    lblInput_->setObjectName(QStringLiteral("lblInput"));
    QFont bold = lblInput_->font();
    bold.setBold(true);
    lblInput_->setFont(bold);
    lblOutput_ = new QLabel(inputFrame);
    lblOutput_->setObjectName(QStringLiteral("lblOutput"));
    lblOutput_->setWordWrap(true);
    inputRow->addWidget(cmdBrowse_, 0, 0);
    inputRow->addWidget(lblInputCaption_, 0, 1, Qt::AlignRight);
    inputRow->addWidget(lblInput_, 0, 2);
    inputRow->addWidget(lblOutput_, 1, 0, 1, 3);
    inputRow->setColumnStretch(2, 1);
    column->addWidget(inputFrame);

    // The three optional output names, side by side: report, interface, peak.
    auto* notice = new QLabel(QStringLiteral("Optional:\nEnter Output File Names as appropriate without "
                                             "extensions.\n(Extensions are assigned automatically)"),
                              central);
    notice->setObjectName(QStringLiteral("lblNotice"));
    column->addWidget(notice);
    auto* namesFrame = new QGroupBox(central);
    namesFrame->setObjectName(QStringLiteral("fraNames"));
    auto* names = new QGridLayout(namesFrame);
    auto addName = [&](int at, const char* labelName, const QString& caption, const char* boxName) {
        auto* box = new QLineEdit(namesFrame);
        box->setObjectName(QString::fromLatin1(boxName));
        auto* label = new QLabel(caption, namesFrame);
        label->setObjectName(QString::fromLatin1(labelName));
        label->setWordWrap(true);
        label->setBuddy(box);
        names->addWidget(label, 0, at, Qt::AlignBottom);
        names->addWidget(box, 1, at);
        return box;
    };
    txtOut_ = addName(0, "lblOut", QStringLiteral("Enter &MERO2000 Output File Name:"), "txtOut");
    txtSwm_ = addName(1, "lblSwm", QStringLiteral("Enter &KORFLOW Input File Name:"), "txtSwm");
    txtPeak_ = addName(2, "lblPeak", QStringLiteral("Enter &Peak Output File Name:"), "txtPeak");
    column->addWidget(namesFrame);

    cmdRun_ = new QPushButton(QStringLiteral("&Run MERO2000"), central);
    cmdRun_->setObjectName(QStringLiteral("cmdRun"));
    cmdRun_->setToolTip(QStringLiteral("Runs the program"));
    column->addWidget(cmdRun_, 0, Qt::AlignHCenter);
    setCentralWidget(central);

    setTabOrder(cmdBrowse_, txtOut_);
    setTabOrder(txtOut_, txtSwm_);
    setTabOrder(txtSwm_, txtPeak_);
    setTabOrder(txtPeak_, cmdRun_);

    // Enter presses the button that has the focus, as Space does; outside a
    // dialog a push button takes Enter only when it is an auto-default one.
    cmdBrowse_->setAutoDefault(true);
    cmdRun_->setAutoDefault(true);
    connect(cmdBrowse_, &QPushButton::clicked, this, &RunWindow::cmdBrowse_Click);
    connect(cmdRun_, &QPushButton::clicked, this, &RunWindow::cmdRun_Click);
    resize(560, 400);
}

void RunWindow::Form_Load()
{
    trapErrors(QStringLiteral("Form_Load"), [&] {
        lblInstruct_->setText(QStringLiteral(
            "To run MERO2000, choose an input file with the \"Browse\" button.  Enter relevant output files in text "
            "boxes below.  Click \"Run MERO2000\" to execute the program."));
        lblInputCaption_->setVisible(false);
        lblOutput_->setVisible(false);
        lblInput_->setVisible(false);
        cmdRun_->setEnabled(false);
        move(twipsToPixels(500), twipsToPixels(500));
    });
}

void RunWindow::closeEvent(QCloseEvent* event)
{
    // Unloaded: the next showing loads the window afresh, and the support box
    // closing later finds no run window to bring back.
    QMainWindow::closeEvent(event);
    if (event->isAccepted() && instance == this)
        instance = nullptr;
}

void RunWindow::showModal()
{
    if (isVisible() && windowModality() != Qt::ApplicationModal)
        hide();
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    // The command that opened the window returns when the window is hidden
    // (Help > About, Help > Technical Support) or unloaded.
    QPointer<RunWindow> self(this);
    QEventLoop loop;
    while (self && self->isVisible() && self->windowModality() == Qt::ApplicationModal)
        loop.processEvents(QEventLoop::WaitForMoreEvents);
}

void RunWindow::showModeless()
{
    if (isVisible())
        hide();
    setWindowModality(Qt::NonModal);
    show();
}

void RunWindow::cmdBrowse_Click()
{
    trapErrors(QStringLiteral("cmdBrowse_Click"), [&] {
        mnuFileOpen_Click();
        if (!InputName.isEmpty()) {
            lblInput_->setText(cdlMERO_->FileTitle);
            lblInput_->setVisible(true);
            cmdBrowse_->setEnabled(false);
        }
    });
}

void RunWindow::mnuFileOpen_Click()
{
    trapErrors(QStringLiteral("mnuFileOpen_Click"), [&] {
        CommonDialog& dialog = *cdlMERO_;
        if (!dialog.FileName.isEmpty())
            dialog.InitDir = chosenFolder(dialog);
        else
            dialog.InitDir = defaultFolder();
        dialog.CancelError = true;
        const QString earlierName = dialog.FileName;
        const QString earlierTitle = dialog.FileTitle;
        try {
            dialog.ShowOpen();
        } catch (const RuntimeError& e) {
            if (e.number != ErrorNumber::CancelSelected)
                throw;
            Clear_Inputs();
            return;
        }

        // The dialog takes a name typed in a folder that is not there, and
        // then cannot make that folder the current one; a run would go to the
        // folder left from an earlier choice. Such a choice is refused, and
        // the next Browse starts where the last usable one was.
        const QString folder = QFileInfo(dialog.FileName).absolutePath();
        if (!folderEntered(folder, QStringLiteral("Choose the input file again."))) {
            dialog.FileName = earlierName;
            dialog.FileTitle = earlierTitle;
            return;
        }
        runFolder_ = folder;
        InputName = dialog.FileTitle;
        if (!InputName.isEmpty())
            cmdRun_->setEnabled(true);
        lblInputCaption_->setVisible(true);
        lblOutput_->setVisible(true);
        lblOutput_->setText(QStringLiteral("All output files will be sent to: ") + chosenFolder(dialog));
        txtOut_->setFocus();
    });
}

void RunWindow::KillBuffer()
{
    trapErrors(QStringLiteral("KillBuffer"), [&] {
        SavedInputName = InputName;
        InputName = QStringLiteral("Killz__1.tvk");
        ReportName = QStringLiteral("Killz__1.tvo");
        InterfaceName = QStringLiteral("Killz__1.tvd");
        PeakName = QStringLiteral("Killz__1.tvp");
        // Its outcome is of no interest: the first time, the call binds the
        // library.
        MeroLibrary::MEROF95(InputName, ReportName, InterfaceName, PeakName);
    });
}

bool RunWindow::folderEntered(const QString& folder, const QString& consequence)
{
    if (enterFolder(folder))
        return true;
    ui().msgBox(QStringLiteral("The folder %1 does not exist or cannot be entered. %2")
                    .arg(QDir::toNativeSeparators(folder), consequence),
                MsgButtons::OK, MsgIcon::Exclamation, RunTitle, this);
    return false;
}

bool RunWindow::outputNamesHoldNoFolder(const RunNames& names)
{
    // The boxes ask for file names, and the window says where every output
    // goes: a name holding a folder would send its file elsewhere.
    const struct {
        QString unit;
        QString name;
        QLineEdit* box;
    } outputs[] = {
        {QStringLiteral("report"), names.report, txtOut_},
        {QStringLiteral("interface hydrograph file"), names.interface, txtSwm_},
        {QStringLiteral("peak file"), names.peak, txtPeak_},
    };
    for (const auto& output : outputs) {
        if (!output.name.contains(QLatin1Char('/')))
            continue;
        ui().msgBox(QStringLiteral("The %1 name \"%2\" holds a folder. Enter a file name without a folder: all "
                                   "output files are sent to %3. Nothing was run.")
                        .arg(output.unit, trimmedBlanks(output.box->text()), QDir::toNativeSeparators(runFolder_)),
                    MsgButtons::OK, MsgIcon::Exclamation, RunTitle, this);
        output.box->setFocus();
        output.box->selectAll();
        return false;
    }
    return true;
}

RunWindow::PeakFileAnswer RunWindow::askAboutPeakFile(const RunNames& names)
{
    // Only a file is replaced: the engine itself refuses a peak name of a
    // folder, a named pipe or a device, before it writes anything.
    if (!fileNameTaken(names.peak) || !notRegularFileReason(names.peak).isEmpty() ||
        !cardFileAsksForPeakFile(names.input))
        return PeakFileAnswer::NotInQuestion;
    const QString peak = shownPath(names.peak);
    if (sameFile(names.peak, names.input)) {
        ui().msgBox(QStringLiteral("The peak file %1 is the input file itself. Enter another peak file name. "
                                   "Nothing was run.")
                        .arg(peak),
                    MsgButtons::OK, MsgIcon::Exclamation, RunTitle, this);
        return PeakFileAnswer::Keep;
    }
    // Enter keeps the file: replacing it takes a deliberate Yes.
    if (ui().msgBox(QStringLiteral("The peak file %1 already exists. Replace it?").arg(peak), MsgButtons::YesNo,
                    MsgIcon::None, RunTitle, this, MsgAnswer::No) != MsgAnswer::Yes)
        return PeakFileAnswer::Keep;
    return PeakFileAnswer::Replace;
}

std::optional<QString> RunWindow::setPeakFileAside(const QString& peak)
{
    QString reason;
    const QString aside = setFileAside(peak, reason);
    if (!aside.isEmpty())
        return aside;
    ui().msgBox(
        QStringLiteral("The peak file %1 could not be set aside (%2). Nothing was run.").arg(shownPath(peak), reason),
        MsgButtons::OK, MsgIcon::Exclamation, RunTitle, this);
    return std::nullopt;
}

QString RunWindow::settlePeakFile(const QString& peak, const QString& aside, bool newPeakWritten)
{
    QString reason;
    if (newPeakWritten) {
        if (deleteFile(aside, reason))
            return QString();
        return QStringLiteral("The earlier peak file could not be deleted (%1): it is still there as %2.")
            .arg(reason, shownPath(aside));
    }
    // A run that stopped after its first peak-file catchment has begun a new
    // peak file, which holds only part of the run: the earlier, complete one
    // takes its place again.
    if ((!fileNameTaken(peak) || deleteFile(peak, reason)) && renameFile(aside, peak, reason))
        return QStringLiteral("The peak file %1 was kept as it was before this run.").arg(shownPath(peak));
    return QStringLiteral("The earlier peak file is kept as %1: it could not be put back as %2 (%3).")
        .arg(shownPath(aside), shownPath(peak), reason);
}

void RunWindow::cmdRun_Click()
{
    // The earlier peak file while it is set aside for this run. The engine
    // never overwrites a peak file, so it makes room for the new one; until
    // the engine has written that, it is only moved, and whatever ends the
    // run puts it back.
    std::optional<QString> earlierPeak;
    QString peakName;
    trapErrors(QStringLiteral("cmdRun_Click"), [&] {
        // The run takes place in the folder shown, whatever folder another
        // window's dialog has made current since the choice.
        if (!runFolder_.isEmpty() && !folderEntered(runFolder_, QStringLiteral("Nothing was run.")))
            return;
        // Before anything runs or any file changes. A name that cannot be cut
        // to a base fails the run itself, after the preliminary call.
        if (const std::optional<RunNames> names =
                runNamesOf(InputName, txtOut_->text(), txtSwm_->text(), txtPeak_->text())) {
            if (!outputNamesHoldNoFolder(*names))
                return;
            switch (askAboutPeakFile(*names)) {
            case PeakFileAnswer::NotInQuestion:
                break;
            case PeakFileAnswer::Keep:
                return;
            case PeakFileAnswer::Replace:
                earlierPeak = setPeakFileAside(names->peak);
                if (!earlierPeak)
                    return;
                peakName = names->peak;
                break;
            }
        }
        int outcome = MEROF95_COMPLETED;
        bool reportWritten = false;
        QString peakNote;
        {
            PointerGuard pointer;
            ui().setMousePointer(MousePointer::Hourglass);
            KillBuffer();

            // The chosen name is back in place before a base is cut from it, so
            // a name that cannot be cut leaves it for the next Run, not the
            // preliminary call's dummy name.
            InputName = trimmedBlanks(SavedInputName);
            const RunNames names = buildRunNames(InputName, txtOut_->text(), txtSwm_->text(), txtPeak_->text());
            ReportName = names.report;
            InterfaceName = names.interface;
            PeakName = names.peak;

            const FileStamp reportBefore = fileStamp(ReportName);
            outcome = MeroLibrary::MEROF95(InputName, ReportName, InterfaceName, PeakName);
            const FileStamp reportAfter = fileStamp(ReportName);
            reportWritten = reportAfter.exists && reportAfter != reportBefore;
            if (earlierPeak) {
                const bool newPeakWritten = outcome == MEROF95_COMPLETED && fileNameTaken(peakName);
                peakNote = settlePeakFile(peakName, *std::exchange(earlierPeak, std::nullopt), newPeakWritten);
            }
            // Clicks and keys that queued up during the run are handled now.
            QCoreApplication::processEvents();
        }

        deleteMatchingFiles(QStringLiteral("Killz__1.tv?"));

        reportOutcome(outcome, reportWritten, peakNote);
        if (ui().msgBox(QStringLiteral("Run another input file?"), MsgButtons::YesNo, MsgIcon::None, RunTitle,
                        this) == MsgAnswer::Yes) {
            Clear_Inputs();
            cmdRun_->setEnabled(false);
        } else {
            mnuFileExit_Click();
        }
    });
    // An error ended the run (the engine library missing, say) while the
    // earlier peak file was set aside.
    if (earlierPeak)
        ui().msgBox(settlePeakFile(peakName, *earlierPeak, false), MsgButtons::OK, MsgIcon::Information, RunTitle,
                    this);
}

void RunWindow::reportOutcome(int outcome, bool reportWritten, const QString& peakNote)
{
    QString text;
    MsgIcon icon = MsgIcon::Exclamation;
    switch (outcome) {
    case MEROF95_COMPLETED:
        text = QStringLiteral("Program Completed");
        icon = MsgIcon::None;
        break;
    case MEROF95_NO_INPUT:
        text = QStringLiteral("The input file %1 was not found in %2. Nothing was run.")
                   .arg(InputName, QDir::toNativeSeparators(QDir::currentPath()));
        break;
    default: {
        QString why = MeroLibrary::lastMessage();
        if (why.isEmpty())
            why = QStringLiteral("The run stopped before its end.");
        text = QStringLiteral("The run stopped: %1").arg(why);
        // The report is pointed to only where this run wrote one: a report
        // that could not be written is itself the reason of the stop, and one
        // left from an earlier run holds nothing of this one.
        if (reportWritten)
            text +=
                QStringLiteral("\nSee the report %1 for the lines written before the stop.").arg(shownPath(ReportName));
        break;
    }
    }
    if (!peakNote.isEmpty())
        text += QLatin1Char('\n') + peakNote;
    ui().msgBox(text, MsgButtons::OK, icon, RunTitle, this);
}

void RunWindow::clearScreen()
{
    runFolder_.clear();
    lblInput_->clear();
    lblInput_->setVisible(false);
    lblOutput_->clear();
    lblOutput_->setVisible(false);
    lblInputCaption_->setVisible(false);
    txtOut_->clear();
    txtSwm_->clear();
    txtPeak_->clear();
    cmdBrowse_->setEnabled(true);
    cmdRun_->setEnabled(false);
}

void RunWindow::clearNames()
{
    InputName.clear();
    ReportName.clear();
    InterfaceName.clear();
    PeakName.clear();
}

void RunWindow::Clear_All()
{
    trapErrors(QStringLiteral("Clear_All"), [&] { clearNames(); });
}

void RunWindow::Clear_Visible()
{
    trapErrors(QStringLiteral("Clear_Visible"), [&] {
        clearScreen();
        cmdBrowse_->setFocus();
    });
}

void RunWindow::Clear_Inputs()
{
    trapErrors(QStringLiteral("Clear_Inputs"), [&] {
        clearScreen();
        clearNames();
        txtOut_->setFocus();
    });
}

void RunWindow::mnuNew_Click()
{
    trapErrors(QStringLiteral("mnuNew_Click"), [&] {
        Clear_All();
        Clear_Visible();
    });
}

void RunWindow::mnuClear_Click()
{
    trapErrors(QStringLiteral("mnuClear_Click"), [&] { Clear_Inputs(); });
}

void RunWindow::mnuFileClose_Click()
{
    trapErrors(QStringLiteral("mnuFileClose_Click"), [&] { close(); });
}

void RunWindow::mnuFileExit_Click()
{
    trapErrors(QStringLiteral("mnuFileExit_Click"), [&] { close(); });
}

void RunWindow::setHelpBoxes(void (*showAbout)(), void (*showSupport)())
{
    showAboutBox = showAbout;
    showSupportBox = showSupport;
}

void RunWindow::mnuHelpAbout_Click()
{
    trapErrors(QStringLiteral("mnuHelpAbout_Click"), [&] {
        if (!showAboutBox)
            raiseError(ErrorNumber::ObjectNotSet);
        hide();
        showAboutBox();
    });
}

void RunWindow::mnuHelpTech_Click()
{
    trapErrors(QStringLiteral("mnuHelpTech_Click"), [&] {
        if (!showSupportBox)
            raiseError(ErrorNumber::ObjectNotSet);
        hide();
        showSupportBox();
    });
}
