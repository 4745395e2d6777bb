// The composite-slope builder: its arithmetic (reading numbers from texts,
// the corrected slope, the composite and their display patterns) and its
// window (entry check, key filter, Enter, focus, OK and Cancel).
#include "editor/CardEditor.h"
#include "editor/RowAppend.h"
#include "editor/SlopeBuilder.h"
#include "platform/CardGrid.h"
#include "platform/RuntimeError.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

// Qt Test runs each private slot as a test, with init before it and cleanup after it. A slot's
// _data companion runs first and feeds the test one row at a time. The arithmetic tests call the
// slope functions directly. The window tests drive a real builder, and the last group opens it
// from the card editor's grid D.
class TestSlope : public QObject {
    Q_OBJECT

private slots:
    // Gives each test a new environment, so the message boxes recorded in env_->ui start empty.
    void init();
    void cleanup();

    void readNumber_data();
    void readNumber();
    void correctedSlope_data();
    void correctedSlope();
    void composite_data();
    void composite();
    void patterns_data();
    void patterns();
    void arithmeticErrors();

    void controlsAtLoad();
    void tabOrder();
    void entryCheck_data();
    void entryCheck();
    void keyFilter();
    void enterInLengthMovesOn();
    void enterInSlopeHidesAndKeeps();
    void cancelKeepsEntries();
    void focusSelectsFirstFive();
    void negativeSlopeFailsInComposite();
    void slopeTooLargeForSingle();
    void okWithoutGridResetsAndHides();
    void okWritesIntoTheCatchmentTheUserIsOn_data();
    void okWritesIntoTheCatchmentTheUserIsOn();
    void editorKeepsItsRecordSetAfterTheBuilder_data();
    void editorKeepsItsRecordSetAfterTheBuilder();
    void okWithGridDHiddenWritesNothing();
    void okBeforeAnyCatchmentValue();
    void builderClosesWithItsEditor();
    void picture();

private:
    // The builder shown and active, with the texts it has at load.
    SlopeBuilder* freshBuilder();
    // These shortcuts go through builder_, so freshBuilder or another assignment must come first;
    // the index 0-3 is the segment.
    QLineEdit* slopeBox(int i) { return builder_->slopeBox(i); }
    QLineEdit* lengthBox(int i) { return builder_->lengthBox(i); }
    QString corrected(int i) { return builder_->correctedLabel(i)->text(); }
    QString compositeText() { return builder_->compositeLabel()->text(); }
    // Object name of the widget holding focus, or an empty string when none has it; the boxes are
    // named like "SLOPE(0)" and "LENGTH(0)".
    QString focusName() const;

    // Opens the main window and the card editor showing record sets C and D.
    CardEditor* openEditorOnCD();
    // As openEditorOnCD, with four catchments (rows 2-5): the first two
    // identified by name, the third by number alone, the fourth empty; the
    // first three have the slopes 0.011, 0.012 and 0.013.
    CardEditor* openEditorWithCatchments();

    std::unique_ptr<TestEnvironment> env_;
    // Not owned: it only points at SlopeBuilder::loaded(), which cleanup deletes.
    SlopeBuilder* builder_ = nullptr;
};

void TestSlope::init()
{
    env_ = std::make_unique<TestEnvironment>();
}

void TestSlope::cleanup()
{
    // Closes the main window and deletes the builder, then clears builder_ so no later test sees a
    // pointer to the deleted builder; only after that is the environment dropped.
    closeMainWindow();
    delete SlopeBuilder::loaded();
    builder_ = nullptr;
    env_.reset();
}

CardEditor* TestSlope::openEditorOnCD()
{
    openMainWindow();
    MainForm->activateWindow();
    // A window that does not activate only warns; the test's focus and key checks then fail on
    // their own.
    if (!QTest::qWaitForWindowActive(MainForm))
        qWarning("the main window did not become the active window");
    // Cards A, C and D are marked available before File > Create runs; cmdCD_Click then shows
    // record set CD, the one holding grid D.
    CardAvailable.A = CardAvailable.C = CardAvailable.D = true;
    MainForm->mnuFileCreate_Click();
    CardEditor* editor = CardEditor::loaded();
    // Null when no editor was loaded; callers check the result with QVERIFY.
    if (editor)
        editor->cmdCD_Click();
    return editor;
}

SlopeBuilder* TestSlope::freshBuilder()
{
    // showBuilder reuses a loaded builder with whatever texts it holds (see
    // enterInSlopeHidesAndKeeps), so deleting it first gives the texts at load.
    delete SlopeBuilder::loaded();
    SlopeBuilder::showBuilder();
    builder_ = SlopeBuilder::loaded();
    builder_->activateWindow();
    if (!QTest::qWaitForWindowActive(builder_))
        qWarning("the builder did not become the active window");
    return builder_;
}

QString TestSlope::focusName() const
{
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

// Blanks anywhere are skipped, and reading stops at the first character that cannot continue the
// number, so "1,5" gives 1 and "1.2.3" gives 1.2. E or D starts an exponent, and a text with
// nothing readable yields 0.
void TestSlope::readNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("blank") << " " << 0.0;
    QTest::newRow("zero with point") << "0." << 0.0;
    QTest::newRow("leading point") << ".060" << 0.06;
    // The inner blank is dropped, so " 1 2.5 " reads as 12.5.
    QTest::newRow("blanks inside") << " 1 2.5 " << 12.5;
    QTest::newRow("trailing text") << "0.25ft" << 0.25;
    QTest::newRow("second point ends it") << "1.2.3" << 1.2;
    QTest::newRow("comma ends it") << "1,5" << 1.0;
    QTest::newRow("negative") << "-.5" << -0.5;
    QTest::newRow("plus sign") << "+2" << 2.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("exponent E") << "1.5E2" << 150.0;
    // D marks the exponent as E does: 25 × 10^-3 = 0.025.
    QTest::newRow("exponent D") << "25d-3" << 0.025;
    QTest::newRow("exponent without digits") << "3e" << 3.0;
    // Underflow gives 0 with no error, unlike overflow, which raises error 6 (see
    // arithmeticErrors).
    QTest::newRow("tiny underflows to zero") << "1e-999" << 0.0;
}

void TestSlope::readNumber()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(slope::ReadNumber(text), expected);
}

void TestSlope::correctedSlope_data()
{
    QTest::addColumn<QString>("measured");
    QTest::addColumn<QString>("shown");
    // Up to 0.04 the slope stands; above it 32.41 s^3 - 11.89 s^2 + 1.47 s - 0.0019;
    // above 0.12 the fixed ".060".
    QTest::newRow("0.02") << "0.02" << "0.02";
    QTest::newRow("0.04 at the limit") << "0.04" << "0.04";
    // Worked: 32.41·0.000125 − 11.89·0.0025 + 1.47·0.05 − 0.0019 = 0.00405 − 0.02973 + 0.0735 −
    // 0.0019 ≈ 0.04593, shown as "0.046".
    QTest::newRow("0.05") << "0.05" << "0.046";
    QTest::newRow("0.08") << "0.08" << "0.056";
    QTest::newRow("0.1") << "0.1" << "0.059";
    // 0.12 itself still takes the cubic: 0.05600 − 0.17122 + 0.1764 − 0.0019 ≈ 0.05929, shown as
    // "0.059". Only values above 0.12 get the fixed text.
    QTest::newRow("0.12 takes the cubic") << "0.12" << "0.059";
    QTest::newRow("0.121") << "0.121" << ".060";
    QTest::newRow("0.2") << "0.2" << ".060";
    // Zero and an empty text both show "0.", the slope pattern for zero (see patterns).
    QTest::newRow("0") << "0" << "0.";
    QTest::newRow("empty") << "" << "0.";
    // Only values above 0.04 are changed, so a negative slope stands as typed.
    QTest::newRow("negative stands") << "-0.5" << "-0.5";
    QTest::newRow("four decimals rounded") << "0.0305" << "0.031";
}

void TestSlope::correctedSlope()
{
    QFETCH(QString, measured);
    QFETCH(QString, shown);
    // The window follows the same chain: text to double, double to single (error 6 if too large),
    // then single to corrected text.
    QCOMPARE(slope::CorrectedSlopeText(slope::StoreSingle(slope::ReadNumber(measured))), shown);
}

void TestSlope::composite_data()
{
    QTest::addColumn<QStringList>("lengths");
    QTest::addColumn<QStringList>("corrected");
    QTest::addColumn<QString>("shown");
    // A single segment's composite is its corrected slope, shown with three decimals.
    QTest::newRow("one segment 0.02") << QStringList{"1", "", "", ""} << QStringList{"0.02", "", "", ""}
                                      << "0.020";
    QTest::newRow("one segment 0.035") << QStringList{"1", "", "", ""} << QStringList{"0.035", "", "", ""}
                                       << "0.035";
    // These corrected texts are inputs, not measured slopes; 0.056 is what the cubic gives for
    // 0.08.
    QTest::newRow("two segments") << QStringList{"1.5", "0.5", "", ""} << QStringList{"0.02", "0.056", "", ""}
                                  << "0.026";
    QTest::newRow("three segments") << QStringList{"2", "1", "0.5", ""}
                                    << QStringList{"0.01", "0.046", ".060", ""} << "0.022";
    QTest::newRow("all empty") << QStringList{"", "", "", ""} << QStringList{"", "", "", ""} << "0.000";
    // The second length counts in the total, but its empty slope adds nothing. Two equal lengths
    // with one slope of 0.02 therefore drop to 0.001.
    QTest::newRow("length without slope adds length only")
        << QStringList{"1", "1", "", ""} << QStringList{"0.02", "", "", ""} << "0.001";
}

void TestSlope::composite()
{
    QFETCH(QStringList, lengths);
    QFETCH(QStringList, corrected);
    QFETCH(QString, shown);
    // CompositeSlope takes four lengths and four corrected texts as fixed arrays, so each row's
    // lists are copied over.
    std::array<QString, 4> l;
    std::array<QString, 4> c;
    for (int i = 0; i < 4; ++i) {
        l[i] = lengths[i];
        c[i] = corrected[i];
    }
    QCOMPARE(slope::FormatComposite(slope::CompositeSlope(l, c)), shown);
}

void TestSlope::patterns_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("slopePattern");
    QTest::addColumn<QString>("compositePattern");
    // FormatSlope shows at most three decimals, drops trailing zeros and keeps the point;
    // FormatComposite always shows three decimals.
    QTest::newRow("zero") << 0.0f << "0." << "0.000";
    QTest::newRow("trailing zeros dropped") << 0.5f << "0.5" << "0.500";
    QTest::newRow("rounded up") << 0.0456f << "0.046" << "0.046";
    // 0.9996 rounds up to 1.000, so the slope pattern shrinks to "1.".
    QTest::newRow("rounds to whole") << 0.9996f << "1." << "1.000";
    QTest::newRow("above one") << 12.25f << "12.25" << "12.250";
    // 0.0625 is exact in binary: halfway, rounded away from zero.
    QTest::newRow("halfway") << 0.0625f << "0.063" << "0.063";
    QTest::newRow("negative") << -0.0456f << "-0.046" << "-0.046";
    // A value that rounds to zero loses its sign in both patterns.
    QTest::newRow("negative rounding to zero") << -0.0004f << "0." << "0.000";
}

void TestSlope::patterns()
{
    QFETCH(float, value);
    QFETCH(QString, slopePattern);
    QFETCH(QString, compositePattern);
    QCOMPARE(slope::FormatSlope(value), slopePattern);
    QCOMPARE(slope::FormatComposite(value), compositePattern);
}

void TestSlope::arithmeticErrors()
{
    // Runs body and returns the number of the RuntimeError it throws, or 0 when nothing is thrown.
    // No row expects 0, so a missing error fails the compare.
    const auto errorOf = [](auto&& body) {
        try {
            body();
        } catch (const RuntimeError& e) {
            return e.number;
        }
        return 0;
    };
    // A negative corrected slope has no real power.
    QCOMPARE(errorOf([] { slope::CompositeSlope({"1", "", "", ""}, {"-0.5", "", "", ""}); }), 5);
    // A negative quotient, only possible with negative lengths.
    QCOMPARE(errorOf([] { slope::CompositeSlope({"2", "-1", "", ""}, {"", "0.02", "", ""}); }), 5);
    // Too large for a single.
    QCOMPARE(errorOf([] { slope::StoreSingle(slope::ReadNumber("1e39")); }), 6);
    // ReadNumber itself raises 6 when the text is beyond the double range, before any narrowing to
    // a single.
    QCOMPARE(errorOf([] { slope::ReadNumber("1e999"); }), 6);
    // The input is already a float here, so this 6 comes from CorrectedSlopeText alone, with
    // neither ReadNumber nor StoreSingle called.
    QCOMPARE(errorOf([] { slope::CorrectedSlopeText(1e13f); }), 6);
}

void TestSlope::controlsAtLoad()
{
    freshBuilder();
    QCOMPARE(builder_->windowTitle(), QString("BUILD SLOPE"));
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(slopeBox(i)->text(), QString());
        // Only the first length starts with "1"; every other box and every result label starts
        // empty.
        QCOMPARE(lengthBox(i)->text(), i == 0 ? QString("1") : QString());
        QCOMPARE(corrected(i), QString());
    }
    QCOMPARE(compositeText(), QString());
    QCOMPARE(builder_->findChild<QPushButton*>("OKbtn")->text(), QString("&OK"));
    QCOMPARE(builder_->findChild<QPushButton*>("CANCELbtn")->text(), QString("&Cancel"));
    auto* info = builder_->findChild<QPlainTextEdit*>("txtInfo");
    QVERIFY(info);
    QCOMPARE(info->toPlainText(),
             QString("This screen allows the user to build a corrected, weighted composite slope \n"
                     "with up to four segments. IF ONLY ONE SLOPE IS TO BE ENTERED, \n"
                     "SIMPLY ENTER IT UNDER \"MEAS. SLOPE\" for SEGMENT 1."));
    // The heading labels are found by their text, since their object names are not used.
    for (const char* text : {"SEGMENT", "MEAS. SLOPE (ft/ft)", "LENGTH (mi.)", "CORRECTED SLOPE (ft/ft)",
                             "WEIGHTED COMPOSITE SLOPE"}) {
        bool found = false;
        for (QLabel* label : builder_->findChildren<QLabel*>())
            found = found || label->text() == QLatin1String(text);
        QVERIFY2(found, text);
    }
}

void TestSlope::tabOrder()
{
    freshBuilder();
    slopeBox(0)->setFocus();
    QStringList visited{focusName()};
    // Ten presses from SLOPE(0) must visit slope then length for each segment, reach OK and
    // Cancel, and wrap back to SLOPE(0).
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        visited << focusName();
    }
    QCOMPARE(visited, (QStringList{"SLOPE(0)", "LENGTH(0)", "SLOPE(1)", "LENGTH(1)", "SLOPE(2)", "LENGTH(2)",
                                   "SLOPE(3)", "LENGTH(3)", "OKbtn", "CANCELbtn", "SLOPE(0)"}));
    // With the first length at "1", leaving each length box passes the entry check, so the walk
    // raises no message.
    QVERIFY(env_->ui.messages.isEmpty());
}

void TestSlope::entryCheck_data()
{
    // left is the length box the Tab leaves; firstLength is the text of the first length box. A
    // blank first length, or one at or below zero, refuses the leave from any length box.
    QTest::addColumn<int>("left");
    QTest::addColumn<QString>("firstLength");
    QTest::addColumn<bool>("refused");
    QTest::newRow("first box, empty") << 0 << "" << true;
    QTest::newRow("first box, zero") << 0 << "0" << true;
    QTest::newRow("first box, negative") << 0 << "-1" << true;
    QTest::newRow("second box, blank first") << 1 << " " << true;
    QTest::newRow("last box, zero first") << 3 << "0." << true;
    QTest::newRow("first box, positive") << 0 << ".5" << false;
    QTest::newRow("third box, positive first") << 2 << "2" << false;
}

void TestSlope::entryCheck()
{
    QFETCH(int, left);
    QFETCH(QString, firstLength);
    QFETCH(bool, refused);
    freshBuilder();
    slopeBox(0)->setText("0.02");
    lengthBox(0)->setText(firstLength);
    // The second length is a valid "1", so the rows that leave box 1 show the check reads the
    // first box, not the box being left.
    lengthBox(1)->setText("1");
    lengthBox(left)->setFocus();
    QCoreApplication::processEvents();
    // A sentinel: the composite label keeps "before" unless leaving the box recomputes it.
    builder_->compositeLabel()->setText("before");
    // Clears the messages from setup, so only a message raised by the Tab is counted.
    env_->ui.clearRecord();

    QTest::keyClick(lengthBox(left), Qt::Key_Tab);
    QCoreApplication::processEvents();

    if (refused) {
        // A refusal keeps focus in the box left, raises exactly one information box and skips the
        // recompute.
        QCOMPARE(focusName(), lengthBox(left)->objectName());
        QCOMPARE(env_->ui.messages.size(), 1);
        QCOMPARE(env_->ui.messages[0].text, QString("The FIRST SEGMENT LENGTH must be greater than zero."));
        QCOMPARE(env_->ui.messages[0].title, QString("ENTRY CHECK"));
        QCOMPARE(env_->ui.messages[0].icon, MsgIcon::Information);
        QCOMPARE(compositeText(), QString("before"));
    } else {
        QVERIFY(env_->ui.messages.isEmpty());
        // An accepted leave moves on to the next segment's slope box, or from the last length box
        // to OK.
        QCOMPARE(focusName(), left == 3 ? QString("OKbtn") : slopeBox(left + 1)->objectName());
        QVERIFY(compositeText() != QString("before"));
    }
}

void TestSlope::keyFilter()
{
    freshBuilder();
    // Codes above 58 (the colon) are dropped, letters included; signs, digits,
    // the point, the comma, the blank and the colon pass.
    QTest::keyClicks(slopeBox(1), "a1.5e-2;Z: ,+");
    // Worked: from "a1.5e-2;Z: ,+" the a, e, ; and Z are dropped, leaving "1.5-2: ,+". Because e
    // is filtered out, an exponent can reach a box only through setText.
    QCOMPARE(slopeBox(1)->text(), QString("1.5-2: ,+"));
    QTest::keyClicks(lengthBox(2), "x0.7mi");
    QCOMPARE(lengthBox(2)->text(), QString("0.7"));
    // Backspace gets through the filter and deletes the last character.
    QTest::keyClick(lengthBox(2), Qt::Key_Backspace);
    QCOMPARE(lengthBox(2)->text(), QString("0."));
    // The Delete key edits the box even where it comes with the text DEL.
    lengthBox(2)->setCursorPosition(0);
    // The cursor is at 0, so Delete removes the leading 0 of "0." and leaves "."; the event's text
    // code of 127 does not stop it.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(127)));
    QApplication::sendEvent(lengthBox(2), &del);
    QCOMPARE(lengthBox(2)->text(), QString("."));
    QVERIFY(env_->ui.messages.isEmpty());
}

void TestSlope::enterInLengthMovesOn()
{
    freshBuilder();
    slopeBox(0)->setText("0.02");
    // Return in a length box acts as Tab: it moves on and leaves the text unchanged. The empty
    // boxes 1-3 pass because the first length is "1".
    for (int i = 0; i < 4; ++i) {
        lengthBox(i)->setFocus();
        QTest::keyClick(lengthBox(i), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(focusName(), i < 3 ? slopeBox(i + 1)->objectName() : QString("OKbtn"));
        QCOMPARE(lengthBox(i)->text(), i == 0 ? QString("1") : QString());
    }
    // Return in a length box never hides the builder, unlike Enter in a slope box.
    QVERIFY(builder_->isVisible());
    QCOMPARE(compositeText(), QString("0.020"));
    QVERIFY(env_->ui.messages.isEmpty());
}

void TestSlope::enterInSlopeHidesAndKeeps()
{
    freshBuilder();
    slopeBox(0)->setFocus();
    // Typing recomputes at once: 0.05 corrects to 0.046, and as the only segment, with length 1,
    // that is also the composite.
    QTest::keyClicks(slopeBox(0), "0.05");
    QCOMPARE(corrected(0), QString("0.046"));
    QCOMPARE(compositeText(), QString("0.046"));
    // Enter in a slope box hides the builder without clearing it.
    QTest::keyClick(slopeBox(0), Qt::Key_Enter);
    QVERIFY(!builder_->isVisible());
    QCOMPARE(slopeBox(0)->text(), QString("0.05"));

    // showBuilder brings back the same object with its texts, not a new builder.
    SlopeBuilder::showBuilder();
    QCOMPARE(SlopeBuilder::loaded(), builder_);
    QVERIFY(builder_->isVisible());
    QCOMPARE(slopeBox(0)->text(), QString("0.05"));
    QCOMPARE(corrected(0), QString("0.046"));
    QCOMPARE(compositeText(), QString("0.046"));
}

void TestSlope::cancelKeepsEntries()
{
    freshBuilder();
    slopeBox(0)->setText("0.02");
    slopeBox(1)->setText("0.08");
    lengthBox(0)->setText("1.5");
    lengthBox(1)->setText("0.5");
    // COMP_SLOPE recomputes the composite from every box, so the label holds 0.026 before Cancel.
    builder_->COMP_SLOPE();
    QCOMPARE(compositeText(), QString("0.026"));
    // Cancel hides the builder and keeps its boxes and labels, so showing it again gives the same
    // state.
    QTest::mouseClick(builder_->findChild<QPushButton*>("CANCELbtn"), Qt::LeftButton);
    QVERIFY(!builder_->isVisible());

    SlopeBuilder::showBuilder();
    QCOMPARE(slopeBox(1)->text(), QString("0.08"));
    QCOMPARE(lengthBox(0)->text(), QString("1.5"));
    QCOMPARE(corrected(1), QString("0.056"));
    QCOMPARE(compositeText(), QString("0.026"));
}

void TestSlope::focusSelectsFirstFive()
{
    freshBuilder();
    lengthBox(1)->setText("1234567");
    slopeBox(2)->setText("0.1");
    slopeBox(1)->setFocus();
    QTest::keyClick(slopeBox(1), Qt::Key_Tab);
    QCOMPARE(focusName(), QString("LENGTH(1)"));
    // Entering a box selects at most its first five characters: of "1234567", only "12345".
    QCOMPARE(lengthBox(1)->selectedText(), QString("12345"));
    QTest::keyClick(lengthBox(1), Qt::Key_Tab);
    // A text shorter than five characters is selected whole.
    QCOMPARE(slopeBox(2)->selectedText(), QString("0.1"));
    // Typing replaces the selection.
    QTest::keyClicks(slopeBox(2), "0.2");
    QCOMPARE(slopeBox(2)->text(), QString("0.2"));
}

void TestSlope::negativeSlopeFailsInComposite()
{
    freshBuilder();
    slopeBox(0)->setFocus();
    // "-0." reads as zero, so the corrected slope and the composite are both zero and no error is
    // raised yet.
    QTest::keyClicks(slopeBox(0), "-0.");
    QCOMPARE(compositeText(), QString("0.000"));
    QVERIFY(env_->ui.messages.isEmpty());
    // The added 5 makes -0.5, which stands as the corrected slope. The composite step then raises
    // error 5 in an exclamation box, and the label keeps its earlier "0.000".
    QTest::keyClick(slopeBox(0), '5');
    QCOMPARE(corrected(0), QString("-0.5"));
    QCOMPARE(env_->ui.messages.size(), 1);
    QCOMPARE(env_->ui.messages[0].title, QString("COMP_SLOPE Error!"));
    QCOMPARE(env_->ui.messages[0].text, QString("Invalid procedure call or argument"));
    QCOMPARE(env_->ui.messages[0].icon, MsgIcon::Exclamation);
    QCOMPARE(compositeText(), QString("0.000"));
}

void TestSlope::slopeTooLargeForSingle()
{
    freshBuilder();
    slopeBox(0)->setText("0.02");
    QCOMPARE(corrected(0), QString("0.02"));
    // "1" followed by forty zeros is 1e40, beyond the single range, so error 6 is reported by the
    // slope's change handler.
    slopeBox(0)->setText("1" + QString(40, '0'));
    QCOMPARE(env_->ui.titles(), QStringList{"SLOPE_Change Error!"});
    QCOMPARE(env_->ui.messages[0].text, QString("Overflow"));
    // After the overflow, the corrected and composite labels keep the values from "0.02".
    QCOMPARE(corrected(0), QString("0.02"));
    QCOMPARE(compositeText(), QString("0.020"));
}

void TestSlope::okWithoutGridResetsAndHides()
{
    // No card editor is open: nothing can receive the slope.
    freshBuilder();
    slopeBox(0)->setText("0.05");
    slopeBox(2)->setText("0.3");
    lengthBox(0)->setText("2");
    lengthBox(2)->setText("1");
    // With no grid to receive the slope, OK still hides the builder and resets it.
    QTest::mouseClick(builder_->findChild<QPushButton*>("OKbtn"), Qt::LeftButton);
    QVERIFY(!builder_->isVisible());
    QVERIFY(env_->ui.messages.isEmpty());
    for (int i = 0; i < 4; ++i) {
        // The reset texts are a single blank rather than the empty texts at load, and the labels
        // show the zero patterns.
        QCOMPARE(slopeBox(i)->text(), QString(" "));
        QCOMPARE(lengthBox(i)->text(), i == 0 ? QString("1") : QString(" "));
        QCOMPARE(corrected(i), QString("0."));
    }
    QCOMPARE(compositeText(), QString("0.000"));
}

namespace {

// Makes (col, row) the grid's current cell and writes text into it. A failed QVERIFY2 here returns
// from this helper only, but Qt Test still records the failure.
void put(CardGrid* grid, int col, int row, const QString& text)
{
    grid->setCol(col);
    grid->setRow(row);
    QVERIFY2(grid->setText(text), qPrintable(text));
}

// Two segments whose composite is 0.026.
void enterTwoSegments(SlopeBuilder* builder)
{
    builder->slopeBox(0)->setText("0.02");
    builder->slopeBox(1)->setText("0.08");
    builder->lengthBox(0)->setText("1.5");
    builder->lengthBox(1)->setText("0.5");
    // Recomputes from all boxes: 0.08 corrects to 0.056, and with lengths 1.5 and 0.5 the
    // composite is 0.026, as in composite_data's two-segment row.
    builder->COMP_SLOPE();
}

} // namespace

CardEditor* TestSlope::openEditorWithCatchments()
{
    CardEditor* editor = openEditorOnCD();
    if (!editor)
        return nullptr;
    // A fresh editor has one data row (see okBeforeAnyCatchmentValue). Three more in each grid
    // make catchment rows 2-5 and move the Build Slope button row to 6.
    for (int i = 0; i < 3; ++i) {
        AddRow(*editor->fpCardC());
        AddRow(*editor->fpCardD());
    }
    CardGrid* gridC = editor->fpCardC();
    // Names go in grid C's column 7. Row 4 gets only a number, in column 8, and row 5 stays empty.
    put(gridC, 7, 2, "N-FORK");
    put(gridC, 7, 3, "S-FORK");
    put(gridC, 8, 4, "12");
    // In grid D's slope column 6, row r gets "0.01" followed by r − 1, so rows 2-4 hold 0.011,
    // 0.012 and 0.013.
    for (int row = 2; row <= 4; ++row)
        put(editor->fpCardD(), 6, row, QString("0.01%1").arg(row - 1));
    // Lets the grids handle the edits before the caller starts clicking.
    QApplication::processEvents();
    return editor;
}

void TestSlope::okWritesIntoTheCatchmentTheUserIsOn_data()
{
    // userCell is the cell clicked before the button, and written is the grid D row that should
    // receive the slope. The label shows the catchment number (row minus 1), with the grid C name
    // in brackets when the row has one.
    QTest::addColumn<QPoint>("userCell");
    QTest::addColumn<bool>("byKeys");
    QTest::addColumn<int>("written");
    QTest::addColumn<QString>("catchment");
    // The press on the button cell moves the active cell onto the button row;
    // the builder keeps the catchment the user was on before.
    QTest::newRow("second catchment's slope") << QPoint(6, 2) << false << 2 << "CATCHMENT: 1 (N-FORK)";
    QTest::newRow("another column") << QPoint(2, 3) << false << 3 << "CATCHMENT: 2 (S-FORK)";
    // Down from the last catchment to the button, then Space.
    QTest::newRow("by the keys") << QPoint(6, 5) << true << 5 << "CATCHMENT: 4";
    // Row 4 holds only the number 12, so the label shows catchment number 3 with no name.
    QTest::newRow("identification number") << QPoint(9, 4) << false << 4 << "CATCHMENT: 3";
    // An empty catchment the user is on takes the slope.
    QTest::newRow("empty catchment") << QPoint(3, 5) << false << 5 << "CATCHMENT: 4";
    // No catchment: the newest catchment that holds a value.
    QTest::newRow("label row") << QPoint(6, 1) << false << 4 << "CATCHMENT: 3";
}

void TestSlope::okWritesIntoTheCatchmentTheUserIsOn()
{
    QFETCH(QPoint, userCell);
    QFETCH(bool, byKeys);
    QFETCH(int, written);
    QFETCH(QString, catchment);
    CardEditor* editor = openEditorWithCatchments();
    QVERIFY(editor);
    CardGrid* gridD = editor->fpCardD();
    QCOMPARE(gridD->MaxRows(), 6); // catchment rows 2-5, the button row 6
    // Row 1 is made active through the column, row and action properties rather than through
    // clickCell.
    if (userCell.y() == 1) {
        gridD->setCol(userCell.x());
        gridD->setRow(1);
        gridD->setAction(CardGrid::ActionActiveCell);
    } else {
        clickCell(gridD, userCell.x(), userCell.y());
    }
    if (byKeys) {
        QTest::keyClick(gridD, Qt::Key_Down);
        // Down from catchment row 5 lands on the button row 6, and Space then presses the button.
        QCOMPARE(QPoint(gridD->ActiveCol(), gridD->ActiveRow()), QPoint(6, 6));
        QTest::keyClick(gridD, Qt::Key_Space);
    } else {
        clickCell(gridD, 6, 6); // "Build Slope"
    }
    builder_ = SlopeBuilder::loaded();
    QVERIFY(builder_ && builder_->isVisible());
    // The builder is not modal, so the editor stays usable while it is open.
    QVERIFY(!builder_->isModal());
    QCOMPARE(builder_->windowTitle(), QString("BUILD SLOPE"));
    QCOMPARE(builder_->catchmentLabel()->text(), catchment);
    enterTwoSegments(builder_);
    QCOMPARE(compositeText(), QString("0.026"));

    // Cleared first, so the check below can see whether OK's write sets the flag; it must not.
    DataChanged = false;
    QTest::mouseClick(builder_->findChild<QPushButton*>("OKbtn"), Qt::LeftButton);
    for (int row = 2; row <= 5; ++row) {
        // The chosen row gets 0.026; rows 2-4 otherwise keep 0.011 to 0.013, and row 5 stays
        // empty.
        const QString expected = row == written ? "0.026" : row < 5 ? QString("0.01%1").arg(row - 1) : QString();
        QCOMPARE(gridD->CellText(6, row), expected);
    }
    // OK also moves grid D's active cell onto the slope cell it wrote.
    QCOMPARE(QPoint(gridD->ActiveCol(), gridD->ActiveRow()), QPoint(6, written));
    QVERIFY(!DataChanged);
    QVERIFY(!builder_->isVisible());
    QVERIFY(env_->ui.messages.isEmpty());
}

void TestSlope::editorKeepsItsRecordSetAfterTheBuilder_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("OK") << "OKbtn";
    QTest::newRow("Cancel") << "CANCELbtn";
}

void TestSlope::editorKeepsItsRecordSetAfterTheBuilder()
{
    QFETCH(QString, button);
    CardEditor* editor = openEditorWithCatchments();
    QVERIFY(editor);
    CardGrid* gridD = editor->fpCardD();
    // Clicks catchment 1's slope cell first, then the Build Slope button on row 6.
    clickCell(gridD, 6, 2);
    clickCell(gridD, 6, 6);
    builder_ = SlopeBuilder::loaded();
    QVERIFY(builder_);
    builder_->activateWindow();
    // The builder must really take activation, so that OK or Cancel hands it back to the main
    // window.
    QVERIFY(QTest::qWaitForWindowActive(builder_));
    enterTwoSegments(builder_);
    QTest::mouseClick(builder_->findChild<QPushButton*>(button), Qt::LeftButton);
    QVERIFY(!builder_->isVisible());

    // Back in the editor: the click and what is typed next land in grid D.
    QVERIFY(activatedAfterTheProgramWasLeft(MainForm));
    // Grid D must still take clicks and typing, with the editor on record set CD and both grids
    // shown.
    clickCell(gridD, 3, 3);
    typeIntoActiveCell(gridD, "2.5");
    QCOMPARE(gridD->CellText(3, 3), QString("2.5"));
    QCOMPARE(editor->lblTitle()->text(), QString("Record Set CD"));
    QVERIFY(gridD->isVisible() && editor->fpCardC()->isVisible());
    // OK wrote 0.026 into catchment 1; Cancel left its 0.011.
    QCOMPARE(gridD->CellText(6, 2), button == "OKbtn" ? QString("0.026") : QString("0.011"));
    QVERIFY(env_->ui.messages.isEmpty());
}

void TestSlope::okWithGridDHiddenWritesNothing()
{
    CardEditor* editor = openEditorOnCD();
    QVERIFY(editor);
    CardGrid* gridD = editor->fpCardD();
    // Gives catchment row 2 a value before the builder opens.
    put(gridD, 2, 2, "1");
    // Presses the button cell through its handler, at column 6, row 3 of the fresh editor.
    editor->fpCardD_ButtonClicked(6, 3, 0);
    builder_ = SlopeBuilder::loaded();
    QVERIFY(builder_);
    enterTwoSegments(builder_);
    // Showing record set A hides grid D. OK must then write nothing, yet still hide and reset the
    // builder.
    editor->cmdA_Click();  // record set A shown, grid D hidden
    QVERIFY(gridD->isHidden());
    QTest::mouseClick(builder_->findChild<QPushButton*>("OKbtn"), Qt::LeftButton);
    QVERIFY(gridD->CellText(6, 2).isEmpty());
    QVERIFY(!builder_->isVisible());
    QCOMPARE(slopeBox(0)->text(), QString(" "));
    QCOMPARE(compositeText(), QString("0.000"));
}

void TestSlope::okBeforeAnyCatchmentValue()
{
    // No catchment row holds a value yet: the slope goes to the first one,
    // never into the label row.
    CardEditor* editor = openEditorOnCD();
    QVERIFY(editor);
    CardGrid* gridD = editor->fpCardD();
    // A data row count of 1 means no catchment row holds a value yet.
    QCOMPARE(gridD->DataRowCnt(), 1);
    editor->fpCardD_ButtonClicked(6, 3, 0);
    builder_ = SlopeBuilder::loaded();
    QVERIFY(builder_);
    // Kept so the check can show that OK leaves the label row untouched.
    const QString label = gridD->CellText(6, 1);
    enterTwoSegments(builder_);
    QTest::mouseClick(builder_->findChild<QPushButton*>("OKbtn"), Qt::LeftButton);
    double slope = 0;
    QVERIFY(gridD->GetFloat(6, 2, slope));
    // QCOMPARE on doubles is fuzzy, so the value read back matches 0.026.
    QCOMPARE(slope, 0.026);
    QCOMPARE(gridD->CellText(6, 1), label);
}

// File > Close takes the builder away with the editor, as its Cancel does:
// neither New File nor an Open shows it again, and the next Build Slope
// names the catchment of the project then open and writes into its grid D.
void TestSlope::builderClosesWithItsEditor()
{
    CardEditor* editor = openEditorWithCatchments();
    QVERIFY(editor);
    clickCell(editor->fpCardD(), 3, 2);
    clickCell(editor->fpCardD(), 6, editor->fpCardD()->MaxRows()); // "Build Slope"
    builder_ = SlopeBuilder::loaded();
    QVERIFY(builder_ && builder_->isVisible());
    QCOMPARE(builder_->catchmentLabel()->text(), QString("CATCHMENT: 1 (N-FORK)"));
    enterTwoSegments(builder_);

    // Queues No as the answer to the message box the close raises.
    env_->ui.queueAnswer(MsgAnswer::No);
    MainForm->menuItem("mnuFileClose")->trigger();
    // The editor's deletion is deferred; flushing DeferredDelete lets CardEditor::loaded() report
    // it gone.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!CardEditor::loaded());
    QVERIFY(!builder_->isVisible());
    // Closing hides the builder but keeps its entries, as Cancel does.
    QCOMPARE(compositeText(), QString("0.026")); // kept, as Cancel keeps it

    // New File loads a new editor without showing the builder again.
    MainForm->mnuFileCreate_Click();
    QApplication::processEvents();
    QVERIFY(CardEditor::loaded() && CardEditor::loaded()->isVisible());
    QVERIFY(!builder_->isVisible());
    MainForm->menuItem("mnuFileClose")->trigger();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!CardEditor::loaded());

    // Queues the example project as the file the open dialog returns.
    env_->ui.queueFile(QStringLiteral(MERO_EXAMPLES_DIR "/design_storms.tvk"));
    MainForm->menuItem("mnuOpenMero")->trigger();
    editor = CardEditor::loaded();
    QVERIFY(editor && editor->isVisible());
    QVERIFY(!builder_->isVisible());
    editor->cmdCD_Click();
    CardGrid* gridD = editor->fpCardD();
    // Read before the write, so the compares below show that OK really changed the cell.
    const QString mallSlope = gridD->CellText(6, 3);
    clickCell(gridD, 3, 3);
    clickCell(gridD, 6, gridD->MaxRows());
    QVERIFY(builder_->isVisible());
    QCOMPARE(builder_->catchmentLabel()->text(), QString("CATCHMENT: 2 (MALL)"));
    // OK writes the composite kept from the earlier project's entries, 0.026, into catchment 2 of
    // the project now open.
    QTest::mouseClick(builder_->findChild<QPushButton*>("OKbtn"), Qt::LeftButton);
    QVERIFY(mallSlope != QString("0.026"));
    QCOMPARE(gridD->CellText(6, 3), QString("0.026"));
    closeMainWindowDiscardingEdits();
}

void TestSlope::picture()
{
    freshBuilder();
    slopeBox(0)->setText("0.01");
    lengthBox(0)->setText("2");
    slopeBox(1)->setText("0.05");
    lengthBox(1)->setText("1");
    slopeBox(2)->setText("0.15");
    lengthBox(2)->setText("0.5");
    // Matches composite_data's three-segment row: 0.01, 0.05 corrected to 0.046 and 0.15 to
    // ".060", with lengths 2, 1 and 0.5, give 0.022.
    builder_->COMP_SLOPE();
    QCOMPARE(compositeText(), QString("0.022"));
    builder_->resize(560, 380);
    // The label Picture1 spans the whole window at 560 × 380.
    QCOMPARE(builder_->findChild<QLabel*>("Picture1")->geometry(), QRect(0, 0, 560, 380));
    builder_->resize(500, 340);
    // Creates the output folder if it is missing; grab captures the builder at its current 500 ×
    // 340 size.
    QDir().mkpath(MERO_TEST_OUTPUT_DIR);
    QVERIFY(builder_->grab().save(QStringLiteral(MERO_TEST_OUTPUT_DIR "/slope_builder.png")));
}

// QTEST_MAIN creates the application and runs the slots; the moc include is needed because
// Q_OBJECT is declared in this .cpp.
QTEST_MAIN(TestSlope)
#include "tst_slope.moc"
