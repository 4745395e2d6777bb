// The start page: its controls, the record sets its buttons make available,
// the keys that press its buttons, activation hiding the Edit menu, and the
// centring layout.
#include "editor/CardEditor.h"
#include "platform/Pictures.h"
#include "run/RunWindow.h"
#include "support/ButtonKeys.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <memory>

class TestStartPage : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> env;

    static void setAll(bool value) { CardAvailable = CardAvailability{value, value, value, value, value}; }

    // Places the page at left 0, top 0 with the given size in twips.
    static void placePage(StartPage* cover, int widthTwips, int heightTwips)
    {
        cover->showNormal();
        cover->setGeometry(0, 0, widthTwips / TwipsPerPixel, heightTwips / TwipsPerPixel);
        QApplication::processEvents();
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        openMainWindow();
    }

    void cleanup()
    {
        closeProgramWindows();
        env.reset();
    }

    void pageAsDesigned()
    {
        StartPage* cover = StartPage::loaded();
        QCOMPARE(cover->windowTitle(), QStringLiteral("MERO 2000"));
        struct Button {
            const char* name;
            const char* caption;
        };
        for (const Button& b : {Button{"cmdNew", "&New File"}, Button{"cmdOpen", "&Open File"},
                                Button{"cmdRun", "&Run File"}}) {
            auto* button = cover->findChild<QPushButton*>(QString::fromLatin1(b.name));
            QVERIFY2(button, b.name);
            QCOMPARE(button->text(), QString::fromLatin1(b.caption));
        }
        QStringList labels;
        for (const char* name : {"Label1", "Label2", "Label3"})
            labels << cover->findChild<QLabel*>(QString::fromLatin1(name))->text();
        QCOMPARE(labels,
                 QStringList({"Select Create New from the file menu to make a new file or press the \"New File\" button.",
                              "Select Open from the file menu to open existing file or press the \"Open File\" button.",
                              "Selet Run from the file menu to run an existing file or press the \"Run File\" button."}));
        // Tab order: New, Open, Run.
        auto* cmdNew = cover->findChild<QPushButton*>(QStringLiteral("cmdNew"));
        QCOMPARE(cmdNew->nextInFocusChain()->objectName(), QStringLiteral("cmdOpen"));
        QCOMPARE(cmdNew->nextInFocusChain()->nextInFocusChain()->objectName(), QStringLiteral("cmdRun"));
        QCOMPARE(cover->widget()->palette().color(QPalette::Window), QColor(192, 192, 192));

        MainForm->resize(1000, 700);
        QApplication::processEvents();
        const QString path = savePicture(MainForm, QStringLiteral("main-window-start-page"));
        QVERIFY(QFile::exists(path));
    }

    void newFileMakesOnlyRecordSetAAvailable()
    {
        setAll(true);
        QTest::mouseClick(StartPage::loaded()->findChild<QPushButton*>(QStringLiteral("cmdNew")), Qt::LeftButton);
        QVERIFY(CardAvailable.A);
        QVERIFY(!CardAvailable.B1 && !CardAvailable.B2 && !CardAvailable.C && !CardAvailable.D);
        QVERIFY(!env->ui.titles().contains(QStringLiteral("cmdNew_Click Error!")));
        // The main window's New ran: it set the hourglass first.
        QVERIFY(!env->ui.pointerChanges.isEmpty());
        QCOMPARE(env->ui.pointerChanges.first(), MousePointer::Hourglass);
    }

    void openFileClearsTheRecordSetsFirst()
    {
        setAll(true);
        env->ui.queueCancel();
        QTest::mouseClick(StartPage::loaded()->findChild<QPushButton*>(QStringLiteral("cmdOpen")), Qt::LeftButton);
        // The reader may make record set A available after a cancelled dialog;
        // the others stay cleared.
        QVERIFY(!CardAvailable.B1 && !CardAvailable.B2 && !CardAvailable.C && !CardAvailable.D);
        QVERIFY(!env->ui.titles().contains(QStringLiteral("cmdOpen_Click Error!")));
    }

    void runFileOpensTheRunWindowModally()
    {
        bool wasModal = false;
        QTimer::singleShot(0, this, [&] {
            RunWindow* run = RunWindow::loaded();
            wasModal = run && run->isVisible() && run->windowModality() == Qt::ApplicationModal;
            if (run)
                run->close();
        });
        QTest::mouseClick(StartPage::loaded()->findChild<QPushButton*>(QStringLiteral("cmdRun")), Qt::LeftButton);
        QVERIFY(wasModal);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!RunWindow::loaded());
        QVERIFY(env->ui.messages.isEmpty());
    }

    // Enter, of the main keys or the keypad, presses the button that has the
    // focus, as Space does: on New File the card editor opens.
    void enterPressesTheFocusedButton_data() { addButtonKeyRows(); }

    void enterPressesTheFocusedButton()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        MainForm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(MainForm));
        auto* cmdNew = StartPage::loaded()->findChild<QPushButton*>(QStringLiteral("cmdNew"));
        cmdNew->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), cmdNew);
        // The key goes to the window, which hands it to its focus, as the keyboard's does.
        QTest::keyClick(MainForm->windowHandle(), Qt::Key(key), modifiers);
        QVERIFY(CardEditor::loaded() && CardEditor::loaded()->isVisible());
        QVERIFY(env->ui.messages.isEmpty());
    }

    void activationHidesTheEditMenu()
    {
        StartPage* cover = StartPage::loaded();
        auto* other = new QWidget;
        other->setObjectName(QStringLiteral("frmOther"));
        QMdiSubWindow* frame = MainForm->addChildForm(other);
        frame->show();
        MainForm->mdiArea()->setActiveSubWindow(frame);
        QAction* edit = MainForm->menuItem(QStringLiteral("mnuEdit"));
        edit->setVisible(true);
        MainForm->mdiArea()->setActiveSubWindow(cover);
        QVERIFY(!edit->isVisible());
        QVERIFY(cover->isVisible());
        QApplication::processEvents();
        // The page goes to the back of the child windows.
        QCOMPARE(MainForm->mdiArea()->subWindowList(QMdiArea::StackingOrder).first(), cover);
        frame->close();
    }

    void layoutWorkedExample()
    {
        StartPage* cover = StartPage::loaded();
        placePage(cover, 12000, 9000);
        QCOMPARE(cover->image2Placement(), (TwipsRect{0, 1815, 12000, 7185}));
        // 12000 / 2 - 11775 / 2 = 112.5, to the even 112.
        QCOMPARE(cover->pnlHeaderPlacement(), (TwipsRect{112, 0, 11775, 1815}));
        // 6000 - 4687.5 = 1312.5 -> 1312; 1815 + 3592.5 - 2107.5 = 3300.
        QCOMPARE(cover->frame1Placement(), (TwipsRect{1312, 3300, 9375, 4215}));
        QCOMPARE(cover->findChild<QWidget*>(QStringLiteral("Frame1"))->geometry(),
                 (TwipsRect{1312, 3300, 9375, 4215}.toPixels()));
    }

    void layoutNarrowAndLowPages()
    {
        StartPage* cover = StartPage::loaded();
        // Narrower than Frame1: it sits at the left edge of the picture, never left of it.
        placePage(cover, 6000, 9000);
        QCOMPARE(cover->image2Placement(), (TwipsRect{0, 1815, 6000, 7185}));
        QCOMPARE(cover->frame1Placement().left, 0.0);
        // 3000 - 5887.5 = -2887.5 -> -2888, raised to the page's own left 0.
        QCOMPARE(cover->pnlHeaderPlacement().left, 0.0);

        // No taller than the header: the picture keeps its place and Frame1 is centred over it there.
        placePage(cover, 12000, 9000);
        placePage(cover, 12000, 1800);
        QCOMPARE(cover->image2Placement(), (TwipsRect{0, 1815, 12000, 7185}));
        QCOMPARE(cover->frame1Placement(), (TwipsRect{1312, 3300, 9375, 4215}));

        // A picture shorter than Frame1: Frame1 is not raised above its top.
        placePage(cover, 12000, 4500);
        QCOMPARE(cover->image2Placement(), (TwipsRect{0, 1815, 12000, 2685}));
        QCOMPARE(cover->frame1Placement().top, 1815.0);
        QVERIFY(env->ui.messages.isEmpty());
    }

    void picturesClearOfTheFrameAndBandAcrossThePage()
    {
        StartPage* cover = StartPage::loaded();
        auto* band = cover->findChild<PictureBox*>(QStringLiteral("imgHeaderBand"));
        auto* banner = cover->findChild<PictureBox*>(QStringLiteral("imgBanner"));
        auto* image2 = cover->findChild<PictureBox*>(QStringLiteral("Image2"));
        auto* frame1 = cover->findChild<QWidget*>(QStringLiteral("Frame1"));
        QVERIFY(band && banner && image2 && frame1);
        struct Page {
            int width, height;  // twips
            bool rainShown, runoffShown;
        };
        // The worked example, a wide screen, a page narrower than the header,
        // and one too low for anything under or over the frame.
        for (const Page& page : {Page{12000, 9000, true, true}, Page{24000, 14400, true, true},
                                 Page{6000, 9000, true, true}, Page{12000, 4500, false, false}}) {
            const QString at = QStringLiteral("%1 x %2").arg(page.width).arg(page.height);
            placePage(cover, page.width, page.height);
            // The band spans the page under the header, whatever the header's place.
            QCOMPARE(cover->headerBandPlacement(), (TwipsRect{0, 0, double(page.width), 1815}));
            QCOMPARE(band->geometry(), cover->headerBandPlacement().toPixels());
            QCOMPARE(band->covered(), QRect(banner->mapTo(cover->widget(), QPoint(0, 0)) - band->pos(), banner->size()));

            // The storm drawing knows where the frame stands over it and keeps
            // its bars and hydrograph clear of it, inside the picture.
            const QRect covered = frame1->geometry().translated(-image2->pos());
            QCOMPARE(image2->covered(), covered);
            const HydrographLayout layout = hydrographLayout(QRectF(image2->rect()), QRectF(covered));
            QVERIFY2(layout.rain.isEmpty() != page.rainShown, qPrintable(at));
            QVERIFY2(layout.runoff.isEmpty() != page.runoffShown, qPrintable(at));
            for (const QRectF& part : {layout.rain, layout.runoff}) {
                if (part.isEmpty())
                    continue;
                QVERIFY2(QRectF(image2->rect()).contains(part), qPrintable(at));
                QVERIFY2(!part.intersects(QRectF(covered)), qPrintable(at));
            }
        }
        // Without a frame over it (the splash window) the drawing fills its box.
        const HydrographLayout free = hydrographLayout(QRectF(0, 0, 300, 200));
        QCOMPARE(free.rain, QRectF(18, 8, 150, 64));
        QCOMPARE(free.runoff, QRectF(18, 74, 264, 110));
    }
};

QTEST_MAIN(TestStartPage)
#include "tst_startpage.moc"
