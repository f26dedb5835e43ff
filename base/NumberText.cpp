#include "base/NumberText.h"

#include "base/ConversionError.h"
#include "base/NumberGrammar.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace plotwise {

std::optional<double> TryStrToFloat(QStringView text) {
    // The number grammar of the data files, with the comma as the decimal mark: blanks around,
    // one sign, overflow an error, underflow zero, whatever the C locale says.
    double v = 0;
    if (!ParseNumber(text, v)) return std::nullopt;
    return v;
}

std::optional<int> TryStrToInt(QStringView text) {
    QStringView t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (t[0] == u'+' || t[0] == u'-') {
        negative = t[0] == u'-';
        ++i;
    }
    if (i == t.size()) return std::nullopt;
    long long v = 0;
    for (; i < t.size(); ++i) {
        char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        v = v * 10 + (c - u'0');
        if (v > 2147483648LL) return std::nullopt;
    }
    if (negative) v = -v;
    if (v > 2147483647LL || v < -2147483648LL) return std::nullopt;
    return static_cast<int>(v);
}

double StrToFloat(const QString& text) {
    if (auto v = TryStrToFloat(text)) return *v;
    ThrowNotFloat(text);
}

int StrToInt(const QString& text) {
    if (auto v = TryStrToInt(text)) return *v;
    ThrowNotInteger(text);
}

namespace {

// A finite, non-zero value with the given number of significant digits: fixed notation for
// exponents -5 ... 14, else d,ddd...E±x; trailing zeros dropped.
QString GeneralText(double value, int significant) {
    // The digits as d.ddd...e±x, then laid out by hand.
    char buf[64];
    auto res =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, significant - 1);
    std::string s(buf, res.ptr);
    bool negative = s[0] == '-';
    if (negative) s.erase(0, 1);
    auto epos = s.find('e');
    int exponent = std::atoi(s.c_str() + epos + 1);
    std::string digits = s.substr(0, 1) + s.substr(2, epos - 2);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string out;
    if (negative) out.push_back('-');
    if (exponent >= -5 && exponent < 15) {
        if (exponent < 0) {
            out += "0,";
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else {
            std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= intDigits) {
                out += digits;
                out.append(intDigits - digits.size(), '0');
            } else {
                out += digits.substr(0, intDigits);
                out.push_back(',');
                out += digits.substr(intDigits);
            }
        }
    } else {
        out += digits.substr(0, 1);
        if (digits.size() > 1) {
            out.push_back(',');
            out += digits.substr(1);
        }
        out.push_back('E');
        out += std::to_string(exponent);
    }
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

}  // namespace

QString FloatToStr(double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (value == 0) return QStringLiteral("0");
    // 15 significant digits, as the texts have always been written. Next to the largest doubles
    // they round up beyond the range and would not read back: those take 17, which always do.
    QString text = GeneralText(value, 15);
    if (!TryStrToFloat(text)) text = GeneralText(value, 17);
    return text;
}

QString FormatFixed(double value, int width, int decimals) {
    QString body;
    if (std::isfinite(value)) {
        char buf[400];
        auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
        body = QString::fromLatin1(buf, static_cast<qsizetype>(res.ptr - buf));
        body.replace(u'.', u',');
    } else {
        body = FloatToStr(value);
    }
    if (body.size() < width) body = QString(width - body.size(), u' ') + body;
    return body;
}

}  // namespace plotwise
