// The composite-slope builder: a small window without modality in which the
// engineer gives up to four segments of a catchment's flow path (measured
// slope in ft/ft, length in miles). Each measured slope is corrected (steep
// slopes are flattened by a fixed cubic and capped at 0.06), and the corrected
// slopes are combined, weighted by length, into the catchment's composite
// slope, which OK writes into the slope column of the card editor's grid D.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>

class CardGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QPlainTextEdit;

// The arithmetic of the builder, in single precision as the slope fields of
// card D hold it. Every function raises a RuntimeError where the value has
// no meaning (5, a power of a negative number) or does not fit a single (6).
namespace slope {

// The leading number of a text: blanks anywhere are ignored, then the
// longest leading number (sign, digits, one point, an exponent given by E or
// D) is read and the rest ignored; a text without a leading number is 0.
double ReadNumber(const QString& text);

// Stores a value in single precision; "Overflow" when it does not fit.
float StoreSingle(double value);

// The display rule of a corrected slope for the measured slope `s`:
// up to 0.04 unchanged, above it the cubic correction, above 0.12 ".060".
QString CorrectedSlopeText(float s);

// The cubic correction of a measured slope above 0.04.
float CorrectedSlope(float s);

// Pattern "0.###": at least one digit before the point, up to three after it,
// trailing zeros dropped, the point always written (0 shows as "0.").
QString FormatSlope(float value);
// Pattern "0.000": exactly three decimals.
QString FormatComposite(float value);

// ( sum L_i * C_i^0.24 / (1e-9 + sum L_i) )^4.17 over the segments, where the
// lengths and corrected slopes are the numbers read from their texts.
float CompositeSlope(const std::array<QString, 4>& lengthTexts,
                     const std::array<QString, 4>& correctedTexts);

} // namespace slope

class SlopeBuilder : public QWidget {
    Q_OBJECT

public:
    static constexpr int Segments = 4;

    // The one builder window, created when "Build Slope" is first pressed.
    static SlopeBuilder* form();
    // The builder if it has been loaded, else nullptr (nothing is created).
    static SlopeBuilder* loaded();
    // Shows the builder without modality, beside the card editor. OK writes
    // into row `catchmentRow` of grid D as it is now, whose catchment the
    // builder names by `catchment`; without a catchment row (0) OK writes
    // into the newest catchment.
    static void showBuilder(int catchmentRow = 0, const QString& catchment = QString());
    // The newest catchment row of `gridD` that holds any value; before any
    // catchment has a value, the first catchment row. A value being typed
    // counts, so it is committed first.
    static int newestCatchmentRow(CardGrid& gridD);
    // How the builder finds grid D of the open card editor (nullptr while no
    // editor is loaded); the card editor sets it when it is created.
    static void setGridDLookup(CardGrid* (*lookup)());

    ~SlopeBuilder() override;

    QLineEdit* slopeBox(int index) const { return slope_[index]; }
    QLineEdit* lengthBox(int index) const { return length_[index]; }
    QLabel* correctedLabel(int index) const { return corrected_[index]; }
    QLabel* compositeLabel() const { return composite_; }
    QLabel* catchmentLabel() const { return catchment_; }

public slots:
    void SLOPE_Change(int index);
    void SLOPE_LostFocus(int index);
    void LENGTH_LostFocus(int index);
    void COMP_SLOPE();
    // Returns true when the character is consumed (dropped or handled).
    bool SLOPE_KeyPress(int index, int keyAscii);
    bool LENGTH_KeyPress(int index, int keyAscii);
    void SLOPE_GotFocus(int index);
    void LENGTH_GotFocus(int index);
    void OKbtn_Click();
    void CANCELbtn_Click();
    void Form_Resize();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    explicit SlopeBuilder(QWidget* parent);
    void buildControls();
    static bool dropsKey(int keyAscii);
    void selectLeading(QLineEdit* box);
    void writeCompositeToGridD();
    void setCatchment(int row, const QString& catchment);

    std::array<QLineEdit*, Segments> slope_{};
    std::array<QLineEdit*, Segments> length_{};
    std::array<QLabel*, Segments> corrected_{};
    QLabel* composite_ = nullptr;
    QLabel* catchment_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPlainTextEdit* info_ = nullptr;
    QLabel* picture_ = nullptr;
    // While the entry check puts the focus back and shows its box, the
    // focus moves it causes are not the user's and run no handler.
    bool entryCheckActive_ = false;
    // Where OK writes: a row of this grid D (0: the newest catchment).
    QPointer<CardGrid> catchmentGrid_;
    int catchmentRow_ = 0;
};
