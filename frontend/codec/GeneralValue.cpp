/*
 * Implements the tagged value, where type_ picks which member holds the payload. text_ holds text,
 * whole_ holds whole numbers, real_ serves both single and double precision, and lower_ with
 * items_ holds arrays, while the other members keep their defaults. The default constructor gives
 * Empty, so null() and the list factories set the tag after construction. Element access maps an
 * index to items_ through lower_, and equality compares the tag before the payload. NumberText and
 * DescribeValue give the text forms.
 */
#include "codec/GeneralValue.h"

#include <stdexcept>

GeneralValue::GeneralValue(const QString& text) : type_(Type::Text), text_(text) {}
GeneralValue::GeneralValue(const char* text) : type_(Type::Text), text_(QString::fromLatin1(text)) {}
GeneralValue::GeneralValue(std::int32_t whole) : type_(Type::Whole), whole_(whole) {}
// The float is widened into real_ exactly, so single() gives back the same float.
GeneralValue::GeneralValue(float single) : type_(Type::Single), real_(single) {}
GeneralValue::GeneralValue(double real) : type_(Type::Double), real_(real) {}

GeneralValue GeneralValue::null()
{
    GeneralValue v;
    v.type_ = Type::Null;
    return v;
}

GeneralValue GeneralValue::array(int lower, int count)
{
    // A negative count gives an array of no elements, whose upper bound is lower - 1.
    return list(std::vector<GeneralValue>(static_cast<std::size_t>(count < 0 ? 0 : count)), lower);
}

GeneralValue GeneralValue::list(std::initializer_list<GeneralValue> items, int lower)
{
    return list(std::vector<GeneralValue>(items), lower);
}

GeneralValue GeneralValue::list(std::vector<GeneralValue> items, int lower)
{
    GeneralValue v;
    v.type_ = Type::Array;
    v.lower_ = lower;
    v.items_ = std::move(items);
    return v;
}

bool GeneralValue::isNumber() const
{
    return type_ == Type::Whole || type_ == Type::Single || type_ == Type::Double;
}

double GeneralValue::number() const
{
    switch (type_) {
    case Type::Whole: return whole_;
    case Type::Single:
    case Type::Double: return real_;
    default: return 0.0;
    }
}

std::optional<QString> GeneralValue::asText() const
{
    switch (type_) {
    case Type::Empty: return QString();
    case Type::Text: return text_;
    case Type::Whole:
    case Type::Single:
    case Type::Double: return NumberText(*this);
    default: return std::nullopt;
    }
}

GeneralValue& GeneralValue::operator[](int index)
{
    if (type_ != Type::Array || index < lower_ || index > upperBound())
        throw std::out_of_range("Subscript out of range");
    // Example: with lower bound 1 and 3 elements, indices 1 to 3 are accepted, and index 3 is
    // items_[2].
    return items_[static_cast<std::size_t>(index - lower_)];
}

const GeneralValue& GeneralValue::operator[](int index) const
{
    return const_cast<GeneralValue&>(*this)[index];
}

bool GeneralValue::operator==(const GeneralValue& other) const
{
    // Types must match first, so whole 1 and double 1.0 differ, as do a single and a double of the
    // same number. Two empties are equal, and so are two nulls.
    if (type_ != other.type_)
        return false;
    switch (type_) {
    case Type::Text: return text_ == other.text_;
    case Type::Whole: return whole_ == other.whole_;
    case Type::Single:
    case Type::Double: return real_ == other.real_;
    case Type::Array: return lower_ == other.lower_ && items_ == other.items_;
    default: return true;
    }
}

QString NumberText(const GeneralValue& value)
{
    QString text;
    switch (value.type()) {
    case GeneralValue::Type::Whole: return QString::number(value.whole());
    // Seven digits hide the widening of a float: 0.1f held as 0.100000001490116 prints as "0.1".
    case GeneralValue::Type::Single: text = QString::number(value.number(), 'g', 7); break;
    case GeneralValue::Type::Double: text = QString::number(value.number(), 'g', 15); break;
    default: return QString();
    }
    return text.toUpper();  // an exponent, if any, as "E"
}

QString DescribeValue(const GeneralValue& value)
{
    switch (value.type()) {
    case GeneralValue::Type::Empty: return QStringLiteral("<empty>");
    case GeneralValue::Type::Null: return QStringLiteral("<null>");
    case GeneralValue::Type::Text: return QLatin1Char('"') + value.text() + QLatin1Char('"');
    case GeneralValue::Type::Whole: return QStringLiteral("whole ") + NumberText(value);
    case GeneralValue::Type::Single: return QStringLiteral("single ") + NumberText(value);
    case GeneralValue::Type::Double: return QStringLiteral("double ") + NumberText(value);
    case GeneralValue::Type::Array: {
        // Elements are described recursively, for example "array(1 to 2){whole 3, "x"}".
        QString s = QStringLiteral("array(%1 to %2){").arg(value.lowerBound()).arg(value.upperBound());
        for (int i = value.lowerBound(); i <= value.upperBound(); ++i)
            s += (i > value.lowerBound() ? QStringLiteral(", ") : QString()) + DescribeValue(value[i]);
        return s + QLatin1Char('}');
    }
    }
    return QString();
}
