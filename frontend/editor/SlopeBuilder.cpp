#include "editor/SlopeBuilder.h"

#include "editor/EditorHost.h"
#include "platform/CardGrid.h"
#include "platform/RuntimeError.h"
#include "platform/Ui.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <algorithm>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <functional>
#include <string>

// ---------------------------------------------------------------------------
// Arithmetic
// ---------------------------------------------------------------------------

namespace slope {

double ReadNumber(const QString& text)
{
    std::string s;
    s.reserve(static_cast<size_t>(text.size()));
    for (const QChar ch : text) {
        if (ch == QLatin1Char(' ') || ch == QLatin1Char('\t') || ch == QLatin1Char('\n'))
            continue;
        // Only the characters of a number matter; anything else ends it.
        s.push_back(ch.unicode() < 128 ? static_cast<char>(ch.unicode()) : '\x7f');
    }

    size_t pos = 0;
    const auto isDigit = [&](size_t at) { return at < s.size() && s[at] >= '0' && s[at] <= '9'; };
    std::string number;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        if (s[pos] == '-')
            number.push_back('-');
        ++pos;
    }
    bool digits = false;
    while (isDigit(pos)) {
        number.push_back(s[pos++]);
        digits = true;
    }
    if (pos < s.size() && s[pos] == '.') {
        number.push_back('.');
        ++pos;
        while (isDigit(pos)) {
            number.push_back(s[pos++]);
            digits = true;
        }
    }
    if (!digits)
        return 0.0;

    // An exponent counts only with at least one digit after its letter.
    int exponentSign = 1;
    if (pos < s.size() && (s[pos] == 'E' || s[pos] == 'e' || s[pos] == 'D' || s[pos] == 'd')) {
        size_t at = pos + 1;
        std::string exponent = "e";
        if (at < s.size() && (s[at] == '+' || s[at] == '-')) {
            if (s[at] == '-') {
                exponent.push_back('-');
                exponentSign = -1;
            }
            ++at;
        }
        if (isDigit(at)) {
            while (isDigit(at))
                exponent.push_back(s[at++]);
            number += exponent;
        }
    }

    double value = 0.0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        // Too small to hold reads as zero; too large is an overflow.
        if (exponentSign < 0)
            return 0.0;
        raiseError(ErrorNumber::Overflow);
    }
    return value;
}

float StoreSingle(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(FLT_MAX))
        raiseError(ErrorNumber::Overflow);
    return static_cast<float>(value);
}

float CorrectedSlope(float s)
{
    const double sd = s;
    return StoreSingle(32.41 * std::pow(sd, 3.0) - 11.89 * std::pow(sd, 2.0) + 1.47 * sd - 0.0019);
}

QString CorrectedSlopeText(float s)
{
    if (s <= 0.04f)
        return FormatSlope(s);
    const float c = CorrectedSlope(s);
    // Beyond 0.12 the flattening stops: the path is taken at 0.06.
    if (s > 0.12f)
        return QStringLiteral(".060");
    return FormatSlope(c);
}

namespace {

// The value rounded to three decimals, as a sign and the digits of the
// thousandths: a value exactly halfway is rounded away from zero.
struct Thousandths {
    bool negative = false;
    QString integerDigits;  // at least "0"
    QString decimals;       // exactly three digits
};

Thousandths roundThousandths(float value)
{
    // A single times 1000 is exact in double, so the halfway test is exact.
    const double scaled = std::fabs(static_cast<double>(value) * 1000.0);
    double whole = std::floor(scaled);
    if (scaled - whole >= 0.5)
        whole += 1.0;
    QString digits = QString::asprintf("%.0f", whole);
    while (digits.size() < 4)
        digits.prepend(QLatin1Char('0'));
    Thousandths t;
    t.negative = value < 0 && whole != 0.0;
    t.integerDigits = digits.left(digits.size() - 3);
    t.decimals = digits.right(3);
    return t;
}

} // namespace

QString FormatSlope(float value)
{
    const Thousandths t = roundThousandths(value);
    QString decimals = t.decimals;
    while (decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    return (t.negative ? QStringLiteral("-") : QString()) + t.integerDigits + QLatin1Char('.') + decimals;
}

QString FormatComposite(float value)
{
    const Thousandths t = roundThousandths(value);
    return (t.negative ? QStringLiteral("-") : QString()) + t.integerDigits + QLatin1Char('.') + t.decimals;
}

float CompositeSlope(const std::array<QString, 4>& lengthTexts, const std::array<QString, 4>& correctedTexts)
{
    float weighted = 0.0f;   // sum of L * C^0.24
    float length = 1e-9f;    // sum of L, never exactly zero for zero lengths
    for (size_t i = 0; i < lengthTexts.size(); ++i) {
        const double l = ReadNumber(lengthTexts[i]);
        const double c = ReadNumber(correctedTexts[i]);
        if (c < 0.0)
            raiseError(ErrorNumber::InvalidProcedureCall);
        weighted = StoreSingle(static_cast<double>(weighted) + l * std::pow(c, 0.24));
        length = StoreSingle(static_cast<double>(length) + l);
    }
    if (length == 0.0f)
        raiseError(11, QStringLiteral("Division by zero"));
    const float quotient = StoreSingle(static_cast<double>(weighted) / static_cast<double>(length));
    if (quotient < 0.0f)
        raiseError(ErrorNumber::InvalidProcedureCall);
    return StoreSingle(std::pow(static_cast<double>(quotient), 4.17));
}

} // namespace slope

// ---------------------------------------------------------------------------
// Window
// ---------------------------------------------------------------------------

namespace {

// A text box of the builder that reports its typed characters (as their
// character codes), its focus gain and its focus loss to the window.
class SegmentBox : public QLineEdit {
public:
    explicit SegmentBox(QWidget* parent) : QLineEdit(parent) {}

    std::function<bool(int)> keyPress;          // true: the character is consumed
    std::function<void()> gotFocus;
    std::function<void(Qt::FocusReason)> lostFocus;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const int code = characterCode(*event);
        if (code >= 0 && keyPress && keyPress(code)) {
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        if (gotFocus)
            gotFocus();
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        if (lostFocus)
            lostFocus(event->reason());
    }

private:
    // The code of the character a key types, or -1 for a key that types none
    // (arrows, Delete, function keys).
    static int characterCode(const QKeyEvent& event)
    {
        switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        // Some keyboards report the Delete key with the text DEL (127); it
        // edits the box and types no character.
        case Qt::Key_Delete: return -1;
        default: break;
        }
        const QString text = event.text();
        if (text.isEmpty())
            return -1;
        return text.at(0).unicode();
    }
};

// The picture behind the controls: a flow path of four segments running
// down a hillside, drawn faintly so the texts stay easy to read.
QPixmap backgroundPicture(const QSize& size)
{
    QPixmap picture(size);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0.0, QColor(226, 236, 244));
    sky.setColorAt(1.0, QColor(244, 242, 232));
    p.fillRect(picture.rect(), sky);

    const double w = size.width();
    const double h = size.height();
    QPainterPath ground;
    ground.moveTo(0, h * 0.40);
    ground.lineTo(w * 0.22, h * 0.62);   // steep upper segment
    ground.lineTo(w * 0.48, h * 0.78);
    ground.lineTo(w * 0.74, h * 0.88);
    ground.lineTo(w, h * 0.93);          // flat outlet reach
    QPainterPath fill = ground;
    fill.lineTo(w, h);
    fill.lineTo(0, h);
    fill.closeSubpath();
    p.fillPath(fill, QColor(214, 226, 204));
    p.setPen(QPen(QColor(150, 170, 140), 2));
    p.drawPath(ground);
    return picture;
}

QLabel* staticLabel(QWidget* parent, const QString& text, const QRect& geometry,
                    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    return label;
}

// A sunken label showing a computed slope.
QLabel* resultLabel(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    return label;
}

QPointer<SlopeBuilder> theBuilder;
CardGrid* (*gridDLookup)() = nullptr;

} // namespace

SlopeBuilder* SlopeBuilder::form()
{
    // Owned by the main window, so the builder stays in front of it.
    if (!theBuilder)
        {
        EditorHost* host = editorHost();
        theBuilder = new SlopeBuilder(host ? host->hostWindow() : nullptr);
    }
    return theBuilder;
}

void SlopeBuilder::setGridDLookup(CardGrid* (*lookup)())
{
    gridDLookup = lookup;
}

SlopeBuilder* SlopeBuilder::loaded()
{
    return theBuilder;
}

void SlopeBuilder::showBuilder(int catchmentRow, const QString& catchment)
{
    SlopeBuilder* builder = form();
    builder->setCatchment(catchmentRow, catchment);
    builder->show();
    builder->raise();
    builder->activateWindow();
}

SlopeBuilder::SlopeBuilder(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("SLOPEfrm"));
    setWindowTitle(QStringLiteral("BUILD SLOPE"));
    // Closing the window with its close box unloads it; OK and Cancel hide it.
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
}

SlopeBuilder::~SlopeBuilder() = default;

void SlopeBuilder::buildControls()
{
    resize(500, 340);

    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("Picture1"));
    picture_->setScaledContents(true);
    picture_->setPixmap(backgroundPicture(size()));
    picture_->setGeometry(rect());

    info_ = new QPlainTextEdit(this);
    info_->setObjectName(QStringLiteral("txtInfo"));
    info_->setPlainText(QStringLiteral("This screen allows the user to build a corrected, weighted composite slope \n"
                                       "with up to four segments. IF ONLY ONE SLOPE IS TO BE ENTERED, \n"
                                       "SIMPLY ENTER IT UNDER \"MEAS. SLOPE\" for SEGMENT 1."));
    info_->setReadOnly(true);
    info_->setFocusPolicy(Qt::ClickFocus);  // skipped by Tab
    info_->setGeometry(12, 10, 476, 62);

    constexpr int columnSlope = 100;
    constexpr int columnLength = 230;
    constexpr int columnCorrected = 352;
    constexpr int boxWidth = 112;
    constexpr int rowTop = 122;
    constexpr int rowStep = 30;
    constexpr int rowHeight = 24;

    staticLabel(this, QStringLiteral("SEGMENT"), QRect(12, 80, 80, 36), Qt::AlignCenter);
    staticLabel(this, QStringLiteral("MEAS. SLOPE (ft/ft)"), QRect(columnSlope - 10, 80, boxWidth + 20, 36),
                Qt::AlignCenter);
    staticLabel(this, QStringLiteral("LENGTH (mi.)"), QRect(columnLength, 80, boxWidth, 36), Qt::AlignCenter);
    staticLabel(this, QStringLiteral("CORRECTED SLOPE (ft/ft)"), QRect(columnCorrected, 80, 136, 36),
                Qt::AlignCenter);

    const auto segmentBox = [this](const QString& name, const QRect& geometry, std::function<bool(int)> keyPress,
                                   std::function<void()> gotFocus, std::function<void()> lostFocus) {
        auto* box = new SegmentBox(this);
        box->setObjectName(name);
        box->setGeometry(geometry);
        box->keyPress = std::move(keyPress);
        box->gotFocus = std::move(gotFocus);
        box->lostFocus = [this, lostFocus = std::move(lostFocus)](Qt::FocusReason reason) {
            // The focus taken by another window or a message box is no move
            // within the builder.
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || entryCheckActive_)
                return;
            // Runs once the focus has settled on the next control, so that the
            // entry check can put it back.
            QMetaObject::invokeMethod(this, lostFocus, Qt::QueuedConnection);
        };
        return box;
    };

    for (int i = 0; i < Segments; ++i) {
        const int top = rowTop + i * rowStep;
        staticLabel(this, QString::number(i + 1), QRect(12, top, 80, rowHeight), Qt::AlignCenter);

        auto* slopeBox = segmentBox(
            QStringLiteral("SLOPE(%1)").arg(i), QRect(columnSlope, top, boxWidth, rowHeight),
            [this, i](int code) { return SLOPE_KeyPress(i, code); }, [this, i] { SLOPE_GotFocus(i); },
            [this, i] { SLOPE_LostFocus(i); });
        connect(slopeBox, &QLineEdit::textChanged, this, [this, i] { SLOPE_Change(i); });
        slope_[i] = slopeBox;
        length_[i] = segmentBox(
            QStringLiteral("LENGTH(%1)").arg(i), QRect(columnLength, top, boxWidth, rowHeight),
            [this, i](int code) { return LENGTH_KeyPress(i, code); }, [this, i] { LENGTH_GotFocus(i); },
            [this, i] { LENGTH_LostFocus(i); });

        corrected_[i] =
            resultLabel(this, QStringLiteral("CSLOPE(%1)").arg(i), QRect(columnCorrected, top, 136, rowHeight));
    }
    length_[0]->setText(QStringLiteral("1"));

    staticLabel(this, QStringLiteral("WEIGHTED COMPOSITE SLOPE"),
                QRect(columnSlope, rowTop + Segments * rowStep + 6, columnCorrected - columnSlope - 8, rowHeight),
                Qt::AlignRight | Qt::AlignVCenter);
    composite_ = resultLabel(this, QStringLiteral("COMPOSITE"),
                             QRect(columnCorrected, rowTop + Segments * rowStep + 6, 136, rowHeight));
    QFont bold = composite_->font();
    bold.setBold(true);
    composite_->setFont(bold);

    // Names the catchment whose slope OK sets.
    catchment_ = new QLabel(this);
    catchment_->setObjectName(QStringLiteral("lblCatchment"));
    catchment_->setGeometry(12, 292, 226, 30);
    catchment_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    catchment_->setFont(bold);

    ok_ = new QPushButton(QStringLiteral("&OK"), this);
    ok_->setObjectName(QStringLiteral("OKbtn"));
    ok_->setGeometry(250, 292, 110, 30);
    connect(ok_, &QPushButton::clicked, this, &SlopeBuilder::OKbtn_Click);
    cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel_->setObjectName(QStringLiteral("CANCELbtn"));
    cancel_->setGeometry(378, 292, 110, 30);
    connect(cancel_, &QPushButton::clicked, this, &SlopeBuilder::CANCELbtn_Click);

    QWidget* previous = nullptr;
    for (int i = 0; i < Segments; ++i) {
        for (QWidget* box : {static_cast<QWidget*>(slope_[i]), static_cast<QWidget*>(length_[i])}) {
            if (previous)
                setTabOrder(previous, box);
            previous = box;
        }
    }
    setTabOrder(previous, ok_);
    setTabOrder(ok_, cancel_);
    slope_[0]->setFocus();
}

// --- handlers --------------------------------------------------------------

void SlopeBuilder::SLOPE_Change(int index)
{
    trapErrors(QStringLiteral("SLOPE_Change"), [&] {
        const float s = slope::StoreSingle(slope::ReadNumber(slope_[index]->text()));
        corrected_[index]->setText(slope::CorrectedSlopeText(s));
        COMP_SLOPE();
    });
}

void SlopeBuilder::SLOPE_LostFocus(int /*index*/)
{
    trapErrors(QStringLiteral("SLOPE_LostFocus"), [&] { COMP_SLOPE(); });
}

void SlopeBuilder::LENGTH_LostFocus(int index)
{
    trapErrors(QStringLiteral("LENGTH_LostFocus"), [&] {
        // The first segment carries a single-slope catchment, so its length
        // is the one length that must be given.
        if (slope::ReadNumber(length_[0]->text()) <= 0.0) {
            entryCheckActive_ = true;
            const auto release = qScopeGuard([this] { entryCheckActive_ = false; });
            length_[index]->setFocus(Qt::OtherFocusReason);
            MsgBox(QStringLiteral("The FIRST SEGMENT LENGTH must be greater than zero."), MsgButtons::OK,
                   MsgIcon::Information, QStringLiteral("ENTRY CHECK"), this);
            return;
        }
        COMP_SLOPE();
    });
}

void SlopeBuilder::COMP_SLOPE()
{
    trapErrors(QStringLiteral("COMP_SLOPE"), [&] {
        std::array<QString, Segments> lengths;
        std::array<QString, Segments> corrected;
        for (int i = 0; i < Segments; ++i) {
            lengths[i] = length_[i]->text();
            corrected[i] = corrected_[i]->text();
        }
        composite_->setText(slope::FormatComposite(slope::CompositeSlope(lengths, corrected)));
    });
}

bool SlopeBuilder::dropsKey(int keyAscii)
{
    // Numbers need nothing beyond the colon in the character table.
    return keyAscii > 58;
}

bool SlopeBuilder::SLOPE_KeyPress(int index, int keyAscii)
{
    bool consumed = false;
    trapErrors(QStringLiteral("SLOPE_KeyPress"), [&] {
        (void)index;
        if (dropsKey(keyAscii)) {
            consumed = true;
        } else if (keyAscii == 13) {
            // Enter in a slope box puts the builder away as it stands.
            consumed = true;
            hide();
        }
    });
    return consumed;
}

bool SlopeBuilder::LENGTH_KeyPress(int index, int keyAscii)
{
    bool consumed = false;
    trapErrors(QStringLiteral("LENGTH_KeyPress"), [&] {
        if (dropsKey(keyAscii)) {
            consumed = true;
        } else if (keyAscii == 13) {
            // Enter in a length box moves on like Tab, to the next segment.
            consumed = true;
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
            QCoreApplication::sendEvent(length_[index], &tab);
        }
    });
    return consumed;
}

void SlopeBuilder::selectLeading(QLineEdit* box)
{
    // Selecting the first characters lets a short entry be typed over.
    box->setSelection(0, std::min<int>(5, static_cast<int>(box->text().size())));
}

void SlopeBuilder::SLOPE_GotFocus(int index)
{
    trapErrors(QStringLiteral("SLOPE_GotFocus"), [&] { selectLeading(slope_[index]); });
}

void SlopeBuilder::LENGTH_GotFocus(int index)
{
    trapErrors(QStringLiteral("LENGTH_GotFocus"), [&] { selectLeading(length_[index]); });
}

void SlopeBuilder::OKbtn_Click()
{
    trapErrors(QStringLiteral("OKbtn_Click"), [&] {
        writeCompositeToGridD();
        for (int i = 0; i < Segments; ++i) {
            slope_[i]->setText(QStringLiteral(" "));
            length_[i]->setText(QStringLiteral(" "));
        }
        length_[0]->setText(QStringLiteral("1"));
        hide();
    });
}

void SlopeBuilder::CANCELbtn_Click()
{
    trapErrors(QStringLiteral("Cancelbtn_Click"), [&] { hide(); });
}

void SlopeBuilder::Form_Resize()
{
    trapErrors(QStringLiteral("Form_Resize"), [&] { picture_->setGeometry(0, 0, width(), height()); });
}

void SlopeBuilder::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

int SlopeBuilder::newestCatchmentRow(CardGrid& gridD)
{
    gridD.commitEdit();
    return std::max(gridD.DataRowCnt(), 2);
}

void SlopeBuilder::setCatchment(int row, const QString& catchment)
{
    catchmentGrid_ = row > 0 && gridDLookup ? gridDLookup() : nullptr;
    catchmentRow_ = catchmentGrid_ ? row : 0;
    catchment_->setText(catchmentGrid_ ? QStringLiteral("CATCHMENT: ") + catchment : QString());
}

void SlopeBuilder::writeCompositeToGridD()
{
    // The slope goes only where the engineer can see it arrive: grid D shown
    // in the open card editor.
    CardGrid* grid = gridDLookup ? gridDLookup() : nullptr;
    if (!grid || grid->isHidden())
        return;
    // Nothing computed since the builder was loaded: keep the catchment's slope.
    const QString composite = composite_->text();
    if (composite.isEmpty())
        return;
    // The catchment the builder was shown for, while it is still a catchment
    // row of the same grid (the last row holds the buttons). Else the newest
    // catchment.
    grid->commitEdit();
    const bool named = grid == catchmentGrid_ && catchmentRow_ >= 2 && catchmentRow_ < grid->MaxRows();
    const int row = named ? catchmentRow_ : newestCatchmentRow(*grid);
    grid->setCol(6);
    grid->setRow(row);
    grid->setText(composite);
    grid->setAction(CardGrid::ActionActiveCell);
}
