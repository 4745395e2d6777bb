// The about box and the support box: their texts, where they open, and what
// closing them does.
#include "app/AboutBox.h"
#include "app/SupportBox.h"
#include "run/RunWindow.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <memory>

// Each test gets a fresh TestEnvironment and an opened main window in init, and cleanup deletes
// every program window before dropping the environment, so no box or window carries over from one
// test to the next.
class TestBoxes : public QObject {
    Q_OBJECT

private:
    // Held by pointer so each test builds a new scripted Ui and settings file and cleanup can end
    // them at a chosen moment.
    std::unique_ptr<TestEnvironment> env;

private slots:
    void init()
    {
        // The environment comes first, so the main window is created with the scripted Ui and the
        // temporary settings file already installed.
        env = std::make_unique<TestEnvironment>();
        openMainWindow();
    }

    void cleanup()
    {
        // Windows are deleted while the environment still lives, so anything they do on closing
        // still goes to the scripted Ui and the temporary settings rather than the real ones.
        closeProgramWindows();
        env.reset();
    }

    void aboutBoxTextsAndPlace()
    {
        // The about box opens at the main window's position, so moving the window to (60, 45)
        // fixes the point the box's pos is compared with.
        MainForm->move(60, 45);
        MainForm->mnuHelpAbout_Click();
        AboutBox* about = AboutBox::loaded();
        QVERIFY(about && about->isVisible());
        QVERIFY(!about->isModal());
        QCOMPARE(about->windowTitle(), QStringLiteral("MERO 2000"));
        QCOMPARE(about->pos(), QPoint(60, 45));
        QCOMPARE(labelText(about, "lblTitle"), QStringLiteral("Mero2000"));
        QCOMPARE(labelText(about, "lblDescription"),
                 QStringLiteral("A tool by the students of KORIN for the creation of MERO data files for use with the "
                                "MERO 2000 engine."));
        QCOMPARE(labelText(about, "lblVersion2"), QStringLiteral("Version 1.2.1 Release"));
        QCOMPARE(labelText(about, "lblDisclaimer"), QStringLiteral("Produced for Korin.  "));
        savePicture(about, QStringLiteral("about-box"));

        // OK hides it; it stays loaded and keeps its first place.
        QTest::mouseClick(about->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        QVERIFY(!about->isVisible());
        QCOMPARE(AboutBox::loaded(), about);
        // A new main window position of (300, 200) that the box ignores shows the reopened box is
        // not placed again.
        MainForm->move(300, 200);
        MainForm->mnuHelpAbout_Click();
        QCOMPARE(AboutBox::loaded(), about);
        QVERIFY(about->isVisible());
        QCOMPARE(about->pos(), QPoint(60, 45));
        // The scripted Ui's record of message boxes stays empty through every step above.
        QVERIFY(env->ui.messages.isEmpty());
    }

    void supportBoxDefaultsNameNoPerson()
    {
        // The run window at (120, 90) is the support box's anchor: the box takes its position and
        // the run window hides while the box is open.
        RunWindow* run = RunWindow::form();
        run->move(120, 90);
        run->show();
        run->mnuHelpTech_Click();
        SupportBox* tech = SupportBox::loaded();
        QVERIFY(tech && tech->isVisible());
        QVERIFY(!run->isVisible());
        QCOMPARE(tech->windowTitle(), QStringLiteral("Technical Support Information"));
        QCOMPARE(tech->pos(), QPoint(120, 90));
        QCOMPARE(labelText(tech, "lblHeading"), QStringLiteral("For Technical assistance on software use contact:"));
        // Nothing set: the default name and where the contact is set, no empty lines.
        QCOMPARE(labelText(tech, "lblName"), QStringLiteral("Your drainage software support"));
        // With nothing set, these labels do not exist at all; findChild returning null tells an
        // absent line from an empty one.
        for (const char* empty : {"lblPhone", "lblEmail", "lblFax"})
            QVERIFY2(!tech->findChild<QLabel*>(QString::fromLatin1(empty)), empty);
        QCOMPARE(labelText(tech, "lblWhere"),
                 QStringLiteral("The support contact is set in %1, section \"Support\", keys Name, Phone, Email, Fax.")
                     .arg(QDir::toNativeSeparators(env->settingsFile())));
        QVERIFY(tech->findChildren<QPushButton*>().isEmpty());
        savePicture(tech, QStringLiteral("support-box-unset"));
        // Closing schedules deletion; sending the DeferredDelete events makes it happen now, so
        // loaded() can be checked for null and the run window for being shown again.
        tech->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!SupportBox::loaded());
        QVERIFY(run->isVisible());
        QVERIFY(env->ui.messages.isEmpty());
    }

    void supportBoxAskedForAgainWhileStillOpen()
    {
        // The run window shown again (File > Run) while its support box is still
        // open, then Help > Technical Support once more: the run window stays
        // hidden and one support box opens where the run window now stands.
        RunWindow* run = RunWindow::form();
        run->show();
        run->mnuHelpTech_Click();
        run->move(150, 120);
        run->show();
        run->mnuHelpTech_Click();
        // Pending deletions run first so that only boxes still alive are counted below.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!run->isVisible());
        int open = 0;
        // Counting visible top-level widgets named frmTech would catch a second box that loaded()
        // alone, returning one pointer, would hide.
        for (QWidget* w : QApplication::topLevelWidgets())
            open += w->objectName() == QStringLiteral("frmTech") && w->isVisible();
        QCOMPARE(open, 1);
        QCOMPARE(SupportBox::loaded()->pos(), QPoint(150, 120));
        SupportBox::loaded()->close();
        QVERIFY(run->isVisible());
        QVERIFY(env->ui.messages.isEmpty());
    }

    void closingTheProgramWithTheSupportBoxOpenLeavesNoWindow()
    {
        RunWindow* run = RunWindow::form();
        run->show();
        run->mnuHelpTech_Click();
        QVERIFY(SupportBox::loaded());
        // The main window closes with the run window hidden behind an open support box; after the
        // deferred deletes neither stays loaded and no top-level widget is visible.
        closeMainWindow();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!SupportBox::loaded());
        QVERIFY(!RunWindow::loaded());
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        QVERIFY(env->ui.messages.isEmpty());
    }

    void supportContactFromSettings_data()
    {
        // The stored Name, Phone, Email and Fax ("-" stores nothing), then the
        // lines shown as name=text, and whether the box says where to set them.
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("saysWhere");
        const QString defaultName = QStringLiteral("lblName=Your drainage software support");
        QTest::newRow("all four") << QStringList{"Drainage Desk", "555 0100", "desk@example.org", "555 0101"}
                                  << QStringList{"lblName=Drainage Desk", "lblPhone=555 0100",
                                                 "lblEmail=desk@example.org", "lblFax=555 0101"}
                                  << false;
        QTest::newRow("name only") << QStringList{"Drainage Desk", "-", "-", "-"}
                                   << QStringList{"lblName=Drainage Desk"} << false;
        QTest::newRow("e-mail only, default name")
            << QStringList{"-", "-", "desk@example.org", "-"}
            << QStringList{defaultName, "lblEmail=desk@example.org"} << false;
        // Here whitespace and empty values are actually stored (only "-" skips the write), yet the
        // box treats them as unset: the default name alone, plus the line saying where to set the
        // contact.
        QTest::newRow("blank values are not set")
            << QStringList{"  ", "", "  ", "-"} << QStringList{defaultName} << true;
    }

    void supportContactFromSettings()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, shown);
        QFETCH(bool, saysWhere);
        const QStringList keys{"Name", "Phone", "Email", "Fax"};
        // The settings are written before the run window opens its support box, so the box reads
        // them when it is made.
        for (int i = 0; i < keys.size(); ++i)
            if (stored[i] != QStringLiteral("-"))
                SaveSetting("Support", keys[i], stored[i]);
        RunWindow* run = RunWindow::form();
        run->show();
        run->mnuHelpTech_Click();
        SupportBox* tech = SupportBox::loaded();
        QStringList lines;
        // Only labels that exist are listed, in a fixed order, so a missing line drops out of the
        // list instead of appearing as an empty entry.
        for (const char* name : {"lblName", "lblPhone", "lblEmail", "lblFax"})
            if (auto* label = tech->findChild<QLabel*>(QString::fromLatin1(name)))
                lines << QString::fromLatin1(name) + QLatin1Char('=') + label->text();
        QCOMPARE(lines, shown);
        QCOMPARE(tech->findChild<QLabel*>(QStringLiteral("lblWhere")) != nullptr, saysWhere);
        // Only the row showing all four lines ("all four") saves a picture.
        if (shown.size() == 4)
            savePicture(tech, QStringLiteral("support-box"));
    }
};

// QTEST_MAIN supplies a main with a QApplication that runs each private slot as a test, with init
// before and cleanup after each one.
QTEST_MAIN(TestBoxes)
#include "tst_boxes.moc"
