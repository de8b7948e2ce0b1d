// Fuzzes the number reader with any text. Properties: the value is never NaN; a sign put
// in front negates it ("+" keeps it); it matches a plain reading of the rule (blanks
// dropped, then the longest leading decimal number, read by strtod).

#include "text/numbers.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>

namespace {

double plainReading(const QString& text)
{
    std::string ascii;
    for (const QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n')
            continue;
        ascii += c.unicode() < 128 ? static_cast<char>(c.unicode()) : '?';
    }
    static const std::regex number(R"(^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?)");
    std::smatch match;
    if (!std::regex_search(ascii, match, number))
        return 0;
    return std::strtod(match.str().c_str(), nullptr);
}

bool startsWithSign(const QString& text)
{
    for (const QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n')
            continue;
        return c == u'+' || c == u'-';
    }
    return false;
}

bool sameValue(double a, double b)
{
    // The reader and strtod may round the last bit differently on long mantissas.
    return a == b || std::abs(a - b) <= 1e-12 * std::max(std::abs(a), std::abs(b));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const double value = zembrac::leadingNumber(text);
    if (std::isnan(value))
        std::abort();
    if (!sameValue(value, plainReading(text)))
        std::abort();
    if (!startsWithSign(text)) {
        if (zembrac::leadingNumber(QLatin1Char('-') + text) != -value)
            std::abort();
        if (zembrac::leadingNumber(QLatin1Char('+') + text) != value)
            std::abort();
    }
    return 0;
}
