#include "numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace zembrac {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The number's parts as read, blanks dropped.
struct Scanned {
    bool negative = false;
    std::string digits;          // mantissa digits, decimal point removed
    long long integerDigits = 0; // how many of them stand before the point
    bool negativeExponent = false;
    long long exponent = 0; // saturated, so an absurd exponent cannot overflow
};

constexpr long long exponentCap = 1'000'000'000;

Scanned scan(const QString& text)
{
    Scanned out;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (i < n && isBlank(text[i]))
            ++i;
    };

    skipBlanks();
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        out.negative = text[i] == u'-';
        ++i;
    }
    bool seenPoint = false;
    for (;; ++i) {
        skipBlanks();
        if (i >= n)
            break;
        if (isDigit(text[i])) {
            out.digits.push_back(static_cast<char>(text[i].unicode()));
            if (!seenPoint)
                ++out.integerDigits;
        } else if (text[i] == u'.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    if (out.digits.empty())
        return out;

    // The exponent counts only when at least one digit follows the E.
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        skipBlanks();
        bool negativeExponent = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            negativeExponent = text[i] == u'-';
            ++i;
        }
        bool anyDigit = false;
        long long exponent = 0;
        for (;; ++i) {
            skipBlanks();
            if (i >= n || !isDigit(text[i]))
                break;
            anyDigit = true;
            exponent = std::min(exponentCap, exponent * 10 + (text[i].unicode() - u'0'));
        }
        if (anyDigit) {
            out.negativeExponent = negativeExponent;
            out.exponent = exponent;
        }
    }
    return out;
}

} // namespace

double leadingNumber(const QString& text)
{
    const Scanned number = scan(text);
    const auto firstSignificant = number.digits.find_first_not_of('0');
    if (firstSignificant == std::string::npos)
        return 0.0; // no digits, or only zeros

    const long long exponent = number.negativeExponent ? -number.exponent : number.exponent;
    std::string literal = number.digits;
    literal.insert(static_cast<std::size_t>(number.integerDigits), 1, '.');
    literal += 'e' + std::to_string(exponent);

    double value = 0.0;
    const auto [end, error] =
        std::from_chars(literal.data(), literal.data() + literal.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Beyond double range: the decimal magnitude of the first significant digit tells
        // overflow from underflow.
        const long long magnitude =
            number.integerDigits - 1 - static_cast<long long>(firstSignificant) + exponent;
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return number.negative ? -value : value;
}

double roundHalfEven(double value)
{
    const double nearest = std::round(value); // halves away from zero
    if (std::abs(value - std::trunc(value)) == 0.5)
        return 2.0 * std::round(value / 2.0);
    return nearest;
}

QString decimalText(qint64 value)
{
    return QString::number(value);
}

} // namespace zembrac
