/*
 * Classifies a column formula by the first marker substring it contains, tried in a fixed order,
 * and then cuts out the parts that kind names. Between finds the text between two markers, and
 * ColumnNumber and TypedNumber convert those pieces. Any formula that matches no marker is cut
 * into tokens by ParseExpression. A text in the wrong shape raises RefusedFormula, and a piece
 * that does not convert raises a conversion error.
 */
#include "calc/FormulaParser.h"

#include "base/ConversionError.h"
#include "base/NumberText.h"

#include <optional>

namespace plotwise {
namespace {

// The text after the first `start` at or after `from`, up to the first `end` after it (or to
// the end of the text). nullopt when `start` does not occur.
std::optional<QString> Between(const QString& text, qsizetype from, QStringView start,
                               QStringView end) {
    // A negative start is a failed indexOf in the caller, so a missing marker carries through as
    // nullopt.
    if (from < 0) return std::nullopt;
    const qsizetype s = text.indexOf(start, from);
    if (s < 0) return std::nullopt;
    const qsizetype b = s + start.size();
    // An empty end marker, or an end that is not found, takes the rest of the text:
    // Between("=sum(s3", 0, u"(s", u")") gives "3".
    const qsizetype e = end.isEmpty() ? -1 : text.indexOf(end, b);
    return text.mid(b, e < 0 ? -1 : e - b);
}

// A column number as written in the formula. Blanks are not skipped: "= s1 +s2" names the
// column "1 ", which is not a number.
int ColumnNumber(const std::optional<QString>& text) {
    // A missing piece becomes the empty text and is reported as not a whole number.
    const QString t = text.value_or(QString());
    if (t.isEmpty() || t.front().isSpace() || t.back().isSpace()) ThrowNotInteger(t);
    return StrToInt(t);
}

double TypedNumber(const std::optional<QString>& text) {
    return StrToFloat(text.value_or(QString()));
}

// "=s1+s2", "=s1*2", "=10-s1". The text is cut into column references ("s" and what follows
// up to the next operator), operators, and constants (anything else; "=" is skipped), then it
// must be one of: column op column, column op constant, constant op column.
ParsedFormula ParseExpression(const QString& text) {
    struct Token {
        enum Kind { Column, Op, Constant } kind;
        QString text;
    };
    std::vector<Token> tokens;
    bool inColumn = false;
    // Every 's' opens a new column token, even inside one, so "s1s2" is two columns. Characters
    // after 's' up to the next operator belong to the column. Runs of other characters form one
    // constant.
    for (QChar c : text) {
        if (c == u's') {
            tokens.push_back({Token::Column, {}});
            inColumn = true;
        } else if (c == u'+' || c == u'-' || c == u'*' || c == u'/') {
            tokens.push_back({Token::Op, QString(c)});
            inColumn = false;
        } else if (inColumn) {
            tokens.back().text.append(c);
        } else if (c != u'=') {
            if (tokens.empty() || tokens.back().kind != Token::Constant)
                tokens.push_back({Token::Constant, {}});
            tokens.back().text.append(c);
        }
    }
    // Blanks between the pieces are no constant.
    std::erase_if(tokens, [](const Token& t) {
        return t.kind == Token::Constant && t.text.trimmed().isEmpty();
    });
    // Only three pieces with the operator in the middle and at least one column are accepted.
    // "=s1*-2" has two operators in a row and is refused.
    if (tokens.size() != 3 || tokens[1].kind != Token::Op ||
        (tokens[0].kind == Token::Constant && tokens[2].kind == Token::Constant) ||
        tokens[0].kind == Token::Op || tokens[2].kind == Token::Op) {
        throw RefusedFormula{CalcMsg::FormulaNotUnderstood};
    }
    ParsedFormula p;
    p.kind = FormulaKind::Expression;
    // The Operator values are the operator characters themselves, so the token's character is the
    // enum value.
    p.op = static_cast<Operator>(tokens[1].text.front().toLatin1());
    const Token& columnToken = tokens[0].kind == Token::Column ? tokens[0] : tokens[2];
    p.source = ColumnNumber(columnToken.text);
    if (tokens[0].kind == Token::Column && tokens[2].kind == Token::Column) {
        p.second = ColumnNumber(tokens[2].text);
        return p;
    }
    const Token& constantToken = tokens[0].kind == Token::Constant ? tokens[0] : tokens[2];
    // For "=10-s1": the tokens are constant "10", "-" and column "1", so source is 1 and
    // constantFirst is true.
    p.constantFirst = tokens[0].kind == Token::Constant;
    p.hasConstant = true;
    // A constant in an expression may be typed with a decimal point.
    QString constant = constantToken.text;
    const qsizetype dot = constant.indexOf(u'.');
    // Only the first '.' becomes a decimal comma: "2.5" is read as 2,5, while "2.5.1" still fails
    // and is reported with the text as typed.
    if (dot >= 0) constant[dot] = u',';
    if (auto v = TryStrToFloat(constant)) {
        p.constant = *v;
    } else {
        ThrowNotFloat(constantToken.text);
    }
    return p;
}

}  // namespace

ParsedFormula ParseFormula(const QString& text, int tableNumber) {
    ParsedFormula p;
    p.kind = ClassifyFormula(text, tableNumber);
    switch (p.kind) {
        case FormulaKind::Filter: {
            // "=filter(s12;0,5)": the column is the whole number up to ";".
            const qsizetype at = text.indexOf(u"filter");
            // "filter" holds no 's', so the first 's' after it opens the column:
            // "=filter(s12;0,5)" gives source 12 and constant 0.5.
            p.source = ColumnNumber(Between(text, at, u"s", u";"));
            p.constant = TypedNumber(Between(text, at, u";", u")"));
            break;
        }
        case FormulaKind::Polarity: {
            // "=-s2" and nothing else: "=-2*s1" is no negated column.
            const qsizetype at = text.indexOf(u"=-") + 2;
            // ClassifyFormula returned Polarity, so "=-" is present. A text that ends right after
            // it, or has no 's' next, is refused.
            if (at >= text.size() || text[at] != u's')
                throw RefusedFormula{CalcMsg::FormulaNotUnderstood};
            // The whole rest is the column: "=-s2" gives 2, while "=-s2+1" gives "2+1", which does
            // not convert.
            p.source = ColumnNumber(text.mid(at + 1));
            break;
        }
        case FormulaKind::Sum:
        case FormulaKind::Average: {
            const qsizetype at = text.indexOf(p.kind == FormulaKind::Sum ? u"=sum" : u"=prum");
            p.source = ColumnNumber(Between(text, at, u"(s", u")"));
            break;
        }
        case FormulaKind::Increment:
            p.source = 0;
            // "=+0,1" gives the step 0.1; the text after "=+" must be a number alone.
            p.constant = TypedNumber(text.mid(text.indexOf(u"=+") + 2));
            break;
        case FormulaKind::ApplyLine: {
            const qsizetype at = text.indexOf(u"=kreg");
            p.source = ColumnNumber(Between(text, at, u"s", u","));
            // "ar" anywhere in the text skips the typed coefficients.
            if (text.contains(u"ar")) {
                p.useStored = true;
            } else {
                const qsizetype comma = text.indexOf(u',', at);
                // Searching from the comma finds that comma itself, so a runs to ';' and may hold
                // a decimal comma: "=kreg(s2,1,5;0,3)" gives a 1.5 and b 0.3.
                p.a = TypedNumber(Between(text, comma, u",", u";"));
                const qsizetype semicolon = text.indexOf(u';', comma);
                // Without ';', b is read from a missing piece and does not convert.
                p.b = TypedNumber(semicolon < 0 ? std::optional<QString>()
                                                : Between(text, semicolon, u";", u")"));
            }
            break;
        }
        case FormulaKind::LinearRegression: {
            // "=reg(s1,s2)", table 1 also "=reg(s1,s2,r100)".
            const qsizetype at = text.indexOf(u"=reg");
            p.source = ColumnNumber(Between(text, at, u"=reg(s", u","));
            std::optional<QString> y = Between(text, at, u",s", u")");
            if (tableNumber == 1 && y && y->contains(u'r')) {
                // "=reg(s1,s2,r100)" gives y "2,r100", rowLimit 100 and then y "2". A y with 'r'
                // but no comma is cut to the empty text, which does not convert.
                p.rowLimit = ColumnNumber(y->mid(y->indexOf(u'r') + 1));
                y = y->left(std::max<qsizetype>(0, y->indexOf(u',')));
            }
            p.second = ColumnNumber(y);
            break;
        }
        case FormulaKind::ApplyPolynomial: {
            const qsizetype at = text.indexOf(u"=kpol");
            p.source = ColumnNumber(Between(text, at, u"=kpol(s", u","));
            // Only useStored is set here; no coefficients are read from the text.
            p.useStored = text.contains(u"an");
            break;
        }
        case FormulaKind::PolynomialRegression: {
            // "=pol(3;s1,s2)"
            const qsizetype at = text.indexOf(u"=pol");
            // The degree goes through ColumnNumber too, so blanks around it are refused.
            // "=pol(3;s1,s2)" gives degree 3, source 1 and second 2.
            p.degree = ColumnNumber(Between(text, at, u"=pol(", u";"));
            const qsizetype semicolon = text.indexOf(u';', at);
            p.source = ColumnNumber(Between(text, semicolon, u";s", u","));
            p.second = ColumnNumber(Between(text, semicolon, u",s", u")"));
            // The degree range is checked after both columns have converted, so a column error is
            // reported first.
            if (p.degree < 0 || p.degree > 6) throw RefusedFormula{CalcMsg::PolynomialDegree};
            break;
        }
        case FormulaKind::Expression:
            return ParseExpression(text);
    }
    return p;
}

// Any '=' counts, wherever it is in the text.
bool IsFormulaText(const QString& text) {
    return text.contains(u'=');
}

// Order decides: "filter" anywhere wins over every other marker, and "=-2*s1" becomes Polarity and
// is then refused. "=kreg" and "=kpol" are markers only in table 1, and in table 2 such a text
// falls through to Expression.
FormulaKind ClassifyFormula(const QString& text, int tableNumber) {
    if (text.contains(u"filter")) return FormulaKind::Filter;
    if (text.contains(u"=-")) return FormulaKind::Polarity;
    if (text.contains(u"=sum")) return FormulaKind::Sum;
    if (text.contains(u"=prum")) return FormulaKind::Average;
    if (text.contains(u"=+")) return FormulaKind::Increment;
    if (tableNumber == 1 && text.contains(u"=kreg")) return FormulaKind::ApplyLine;
    if (text.contains(u"=reg")) return FormulaKind::LinearRegression;
    if (tableNumber == 1 && text.contains(u"=kpol")) return FormulaKind::ApplyPolynomial;
    if (text.contains(u"=pol")) return FormulaKind::PolynomialRegression;
    return FormulaKind::Expression;
}

}  // namespace plotwise
