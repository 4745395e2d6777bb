// Start-up and closing: the splash window, its timer step, the main window at
// the stored placement or the defaults, Exit, and the placement stored when
// the main window closes.
#include "app/AboutBox.h"
#include "app/Main.h"
#include "app/SplashScreen.h"
#include "platform/Twips.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

class TestStartup : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> env;

    bool shown(const char* name) { return MainForm->menuItem(QString::fromLatin1(name))->isVisible(); }

private slots:
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        resetSharedFlags();
    }

    void cleanup()
    {
        closeProgramWindows();
        env.reset();
    }

    void splashThenMainWindowAtDefaults()
    {
        DataChanged = true;
        Main();
        SplashScreen* splash = SplashScreen::loaded();
        QVERIFY(splash);
        QVERIFY(splash->isVisible());
        QCOMPARE(splash->windowTitle(), QString());
        QCOMPARE(labelText(splash, "lblProductName"), QStringLiteral("Mero2000"));
        QCOMPARE(labelText(splash, "lblCompanyProduct"), QStringLiteral("Korin"));
        QCOMPARE(labelText(splash, "lblVersion"), QStringLiteral("Version 1.2"));
        QCOMPARE(labelText(splash, "lblDistMode"), QStringLiteral("Release"));
        QCOMPARE(splash->Timer1()->interval(), 3000);
        QVERIFY(splash->Timer1()->isActive());
        QVERIFY(!DataChanged);
        QVERIFY(MainForm);
        QVERIFY(!MainForm->isVisible());
        savePicture(splash, QStringLiteral("splash"));

        splash->Timer1_Timer();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!SplashScreen::loaded());
        QVERIFY(MainForm->isVisible());
        // The maximised start page adds its caption to the main window's, as MDI windows do.
        QVERIFY(MainForm->windowTitle().startsWith(QStringLiteral("Mero2000")));
        // 0, 0, 12390 x 9480 twips at 15 twips a pixel.
        QCOMPARE(MainForm->pos(), QPoint(0, 0));
        QCOMPARE(MainForm->size(), QSize(826, 632));
        StartPage* cover = StartPage::loaded();
        QVERIFY(cover);
        QVERIFY(cover->isVisible());
        QVERIFY(cover->isMaximized());
        QVERIFY(env->ui.messages.isEmpty());
    }

    void mainWindowAtStoredPlacement()
    {
        SaveSetting("Startup", "Left", "1500");
        SaveSetting("Startup", "Top", "750");
        SaveSetting("Startup", "Width", "9000");
        SaveSetting("Startup", "Height", "6000.5");
        openMainWindow();
        QCOMPARE(MainForm->pos(), QPoint(100, 50));
        QCOMPARE(MainForm->size(), QSize(600, 400));
        QVERIFY(env->ui.messages.isEmpty());
    }

    // A placement whose title bar would be off the screens, or whose frame
    // would be off them and larger than the screen that holds most of it, is
    // brought onto that screen (the primary screen when none holds any) and
    // shrunk to it where it is larger, frame and title bar included; one whose
    // title bar is on them is kept as stored. Screens (pixels): the primary
    // 0,0 1280 x 1024 and a second one at 1280,0, 1024 x 768. Positions are
    // the frame's, sizes the window's within it: the headless platform puts a
    // frame of 2 pixels round a window (its title bar), so a window of
    // 600 x 400 has a frame of 604 x 404.
    void placementKeptOnTheScreens_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QRect>("expected");
        const QRect onLeft(100, 50, 600, 400);
        QTest::newRow("wholly on the primary screen") << onLeft << onLeft;
        const QRect lowerPartBelow(100, 924, 600, 400);
        QTest::newRow("title bar on, lower part below the screen") << lowerPartBelow << lowerPartBelow;
        const QRect acrossBoth(1000, 100, 600, 400);
        QTest::newRow("across both screens") << acrossBoth << acrossBoth;
        const QRect widerThanOne(100, 100, 2000, 600);
        QTest::newRow("wider than one screen, wholly on both") << widerThanOne << widerThanOne;
        // The frame's right and bottom edges on the second screen's: 2304 - 604, 768 - 404.
        QTest::newRow("60 by 60 shown in the bottom-right corner")
            << QRect(2244, 708, 600, 400) << QRect(1700, 364, 600, 400);
        QTest::newRow("title bar below the second screen's bottom edge")
            << QRect(1500, 750, 600, 400) << QRect(1500, 364, 600, 400);
        QTest::newRow("title bar above the screen") << QRect(100, -200, 600, 400) << QRect(100, 0, 600, 400);
        QTest::newRow("on a screen that has gone") << QRect(2600, 100, 600, 400) << QRect(676, 100, 600, 400);
        // The frame as large as the primary screen: 1280 - 4 by 1024 - 4.
        QTest::newRow("off the screens and larger than the primary")
            << QRect(-3000, -3000, 1500, 1200) << QRect(0, 0, 1276, 1020);
        QTest::newRow("2400 by 1800 from the top-left corner") << QRect(0, 0, 2400, 1800) << QRect(0, 0, 1276, 1020);
        QTest::newRow("as large as the primary screen") << QRect(0, 0, 1280, 1024) << QRect(0, 0, 1276, 1020);
        QTest::newRow("taller than the screen, title bar on it")
            << QRect(100, 0, 600, 1100) << QRect(100, 0, 600, 1020);
    }
    void placementKeptOnTheScreens()
    {
        QFETCH(QRect, stored);
        QFETCH(QRect, expected);
        if (QGuiApplication::screens().size() != 2)
            QSKIP("needs the two screens this program gives the headless platform");
        SaveSetting("Startup", "Left", QString::number(stored.left() * TwipsPerPixel));
        SaveSetting("Startup", "Top", QString::number(stored.top() * TwipsPerPixel));
        SaveSetting("Startup", "Width", QString::number(stored.width() * TwipsPerPixel));
        SaveSetting("Startup", "Height", QString::number(stored.height() * TwipsPerPixel));
        openMainWindow();
        QCOMPARE(QRect(MainForm->pos(), MainForm->size()), expected);
        QVERIFY(env->ui.messages.isEmpty());
    }

    void placementThatIsNoSingleIsReported_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("error");
        QTest::newRow("word") << "wide" << "Type mismatch";
        QTest::newRow("infinity") << "inf" << "Type mismatch";
        QTest::newRow("not a number") << "nan" << "Type mismatch";
        // 1e40 lies beyond the largest single, about 3.4e38.
        QTest::newRow("beyond a single") << "1e40" << "Overflow";
    }

    void placementThatIsNoSingleIsReported()
    {
        QFETCH(QString, stored);
        QFETCH(QString, error);
        SaveSetting("Startup", "Width", stored);
        resetSharedFlags();
        MainForm = new MainWindow();
        const QSize created = MainForm->size();
        MainForm->MDIForm_Load();
        QCOMPARE(env->ui.messages.size(), 1);
        QCOMPARE(env->ui.messages[0].title, QStringLiteral("MIForm_Load Error!"));
        QCOMPARE(env->ui.messages[0].text, error);
        QCOMPARE(env->ui.messages[0].icon, MsgIcon::Exclamation);
        QCOMPARE(MainForm->size(), created);
        QVERIFY(!shown("mnuEdit"));
        QVERIFY(!shown("mnuFileSave"));
        QVERIFY(!shown("mnuSep3"));
    }

    void placementStoredOnClose()
    {
        openMainWindow();
        MainForm->move(40, 30);
        MainForm->resize(700, 500);
        closeMainWindow();
        QVERIFY(!MainForm);
        QCOMPARE(GetSetting("Startup", "Left"), QStringLiteral("600"));
        QCOMPARE(GetSetting("Startup", "Top"), QStringLiteral("450"));
        QCOMPARE(GetSetting("Startup", "Width"), QStringLiteral("10500"));
        QCOMPARE(GetSetting("Startup", "Height"), QStringLiteral("7500"));
    }

    void maximisedPlacementStoredAndReopenedNormal()
    {
        openMainWindow();
        MainForm->showMaximized();
        QApplication::processEvents();
        const QPoint at = MainForm->pos();
        const QSize size = MainForm->size();
        closeMainWindow();
        QCOMPARE(GetSetting("Startup", "Width"), QString::number(size.width() * TwipsPerPixel));
        QCOMPARE(GetSetting("Startup", "Height"), QString::number(size.height() * TwipsPerPixel));

        openMainWindow();
        QVERIFY(!MainForm->isMaximized());
        QCOMPARE(MainForm->pos(), at);
        QCOMPARE(MainForm->size(), size);
    }

    void exitStoresPlacementAndUnloadsEverything()
    {
        openMainWindow();
        MainForm->move(15, 15);
        MainForm->mnuHelpAbout_Click();
        QPointer<AboutBox> about = AboutBox::loaded();
        QVERIFY(about && about->isVisible());
        QPointer<StartPage> cover = StartPage::loaded();
        QPointer<MainWindow> window = MainForm;
        window->mnuFileExit_Click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!MainForm);
        QVERIFY(!window);
        QVERIFY(!cover);
        QVERIFY(!about);
        QVERIFY(EditorUnloadAllowed);
        QCOMPARE(GetSetting("Startup", "Left"), QStringLiteral("225"));
        QVERIFY(env->ui.messages.isEmpty());
    }
};

// The headless platform is given two screens side by side, the primary one
// large enough for the default placement, so that placements on, across and
// off them can be tried.
int main(int argc, char** argv)
{
    QTemporaryDir folder;
    if (qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen") && folder.isValid()) {
        const QString config = folder.filePath(QStringLiteral("screens.json"));
        QFile file(config);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(R"({"screens": [
    {"name": "primary", "x": 0, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96},
    {"name": "second", "x": 1280, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96}]}
)");
            file.close();
            qputenv("QT_QPA_PLATFORM", QFile::encodeName(QStringLiteral("offscreen:configfile=") + config));
        }
    }
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestStartup test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_startup.moc"
