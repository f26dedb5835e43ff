/*
 * Cuts lines of a data file into fields, working on both UTF-16 text and raw bytes from one set of
 * templates instantiated for char16_t and char. MakeSplitSettings fixes the file's rules,
 * DetectSeparator picks a separator kind per line, and SplitLine then chooses the manual, CSV,
 * space, tab or semicolon rule, which fills a reused FieldList. Every rule starts with Begin,
 * which empties the list, and adds fields only through Push, so no line yields more than
 * kMaxFields fields. On byte lines the tab rule, and the CSV and semicolon rules for quote-free
 * lines with a one-character separator, use a 16-byte-at-a-time scanner when SSE2 is available and
 * a plain loop otherwise.
 */
#include "data/SplitRules.h"

#include "base/TextCodec.h"

#include <QFileInfo>
#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plotwise {
namespace {

template <class CharT>
constexpr CharT kTab = CharT('\t');
template <class CharT>
constexpr CharT kQuote = CharT('"');

// Only the first character of the argument picks the string: tab, ";" and "," map to their single
// characters, and anything else, including "  ", maps to two spaces. The statics are built once
// per character type, so the returned views stay valid for the whole run.
template <class CharT>
std::basic_string_view<CharT> Literal(const char* ascii) {
    // Separators the program finds by itself, as views of static storage per character type.
    static const std::basic_string<CharT> tab(1, CharT('\t')), semi(1, CharT(';')),
        two(2, CharT(' ')), comma(1, CharT(','));
    switch (ascii[0]) {
        case '\t':
            return tab;
        case ';':
            return semi;
        case ',':
            return comma;
        default:
            return two;
    }
}

// The manual separator in the line's own encoding: UTF-16 for decoded text, or the UTF-8 or
// Windows-1250 bytes made by MakeSplitSettings for raw lines.
template <class CharT>
std::basic_string_view<CharT> ManualText(const SplitSettings& s) {
    if constexpr (std::is_same_v<CharT, char16_t>) {
        return s.manualText;
    } else {
        return s.manualBytes;
    }
}

// Returns false once kMaxFields fields are held, and every caller then stops scanning the line.
template <class CharT>
bool Push(FieldList<CharT>& out, std::basic_string_view<CharT> field) {
    if (out.items.size() >= static_cast<std::size_t>(kMaxFields)) return false;
    out.items.push_back(field);
    return true;
}

// Cuts a line of bytes at every sep, 16 bytes at a time. With stopAtQuote a line that holds a
// quote is left alone (false, nothing cut) for the careful way.
bool SplitAtByte(std::string_view line, char sep, bool stopAtQuote, Fields8& out) {
    const char* p = line.data();
    const std::size_t n = line.size();
    std::size_t start = 0;
    std::size_t i = 0;
    // Each cut ends the current field just before the separator and starts the next one after it.
    // A full list ends the split as a success.
    const auto cut = [&](std::size_t at) {
        if (!Push(out, line.substr(start, at - start))) return false;
        start = at + 1;
        return true;
    };
#if defined(__SSE2__)
    const __m128i seps = _mm_set1_epi8(sep);
    const __m128i quotes = _mm_set1_epi8('"');
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        // The whole 16-byte block is refused when it holds a quote, before any of its separators
        // is cut.
        if (stopAtQuote && _mm_movemask_epi8(_mm_cmpeq_epi8(v, quotes)) != 0) return false;
        // Clearing the lowest set bit each turn visits separators in ascending order, so fields
        // come out left to right. For example, a mask of 0b1010 cuts at offsets 1 and then 3 of
        // the block.
        for (auto bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, seps)));
             bits != 0; bits &= bits - 1) {
            if (!cut(i + static_cast<std::size_t>(std::countr_zero(bits)))) return true;
        }
    }
#endif
    // Handles the tail shorter than 16 bytes, or the whole line without SSE2. A false return can
    // leave fields already pushed, which is why callers clear items before taking the careful way.
    for (; i < n; ++i) {
        if (stopAtQuote && p[i] == '"') return false;
        if (p[i] == sep && !cut(i)) return true;
    }
    // The text after the last separator is always a field: "1;2;" ends with an empty one, and an
    // empty line gives one empty field.
    Push(out, line.substr(start));
    return true;
}

template <class CharT>
void Begin(FieldList<CharT>& out, std::size_t lineSize) {
    out.items.clear();
    out.scratch.clear();
    // Stripping quotes only shortens fields: the scratch text never outgrows the line,
    // so views into it stay valid.
    if (out.scratch.capacity() < lineSize) out.scratch.reserve(lineSize);
}

// The field without its double quotes, stored in the scratch buffer when it had any.
template <class CharT>
std::basic_string_view<CharT> WithoutQuotes(FieldList<CharT>& out,
                                            std::basic_string_view<CharT> field) {
    // A field without a quote comes back as the same view. Otherwise every quote anywhere in it is
    // dropped, so "12" in quotes and 1"2 both give 12.
    if (field.find(kQuote<CharT>) == std::basic_string_view<CharT>::npos) return field;
    std::size_t start = out.scratch.size();
    for (CharT c : field) {
        if (c != kQuote<CharT>) out.scratch.push_back(c);
    }
    return std::basic_string_view<CharT>(out.scratch.data() + start, out.scratch.size() - start);
}

}  // namespace

bool IsCsvFileName(const QString& path) {
    QString name = QFileInfo(path).fileName().toLower();
    return name.endsWith(QStringLiteral(".csv")) || name.contains(QStringLiteral(".csv_"));
}

// QFileInfo::suffix is the text after the last dot, so "report.old.xlsx" counts and
// "book.xlsx.bak" does not.
bool IsSpreadsheetFileName(const QString& path) {
    QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == u"xls" || suffix == u"xlsx" || suffix == u"xlsm" || suffix == u"ods";
}

SplitSettings MakeSplitSettings(const QString& fileName, bool manualActive,
                                const QString& manualText, bool utf8File) {
    SplitSettings s;
    s.csvRule = IsCsvFileName(fileName);
    // The switch counts only with a non-empty separator, so an empty text falls back to automatic
    // detection. The text is kept in both encodings so that byte lines and decoded lines find the
    // same separator.
    s.manualActive = manualActive && !manualText.isEmpty();
    s.manualText = std::u16string(View16(manualText));
    QByteArray bytes = utf8File ? manualText.toUtf8() : EncodeCp1250(manualText);
    s.manualBytes = std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return s;
}

template <class CharT>
SeparatorKind DetectSeparator(std::basic_string_view<CharT> line, const SplitSettings& settings) {
    constexpr auto npos = std::basic_string_view<CharT>::npos;
    // With the manual switch on there is no automatic fallback: a line without the manual text is
    // None and stays one field.
    if (settings.manualActive) {
        auto text = ManualText<CharT>(settings);
        return !text.empty() && line.find(text) != npos ? SeparatorKind::Manual
                                                        : SeparatorKind::None;
    }
    // The order sets priority: a line with both a tab and ";" is Tab. A comma counts only in CSV
    // files, so "1,5  2,5" in a text file is TwoSpaces.
    if (line.find(kTab<CharT>) != npos) return SeparatorKind::Tab;
    if (line.find(CharT(';')) != npos) return SeparatorKind::Semicolon;
    if (settings.csvRule && line.find(CharT(',')) != npos) return SeparatorKind::Comma;
    if (line.find(Literal<CharT>("  ")) != npos) return SeparatorKind::TwoSpaces;
    return SeparatorKind::None;
}

template <class CharT>
void SplitTabLine(std::basic_string_view<CharT> line, FieldList<CharT>& out) {
    // Tab fields keep their quotes and never use scratch, hence the zero reserve. Consecutive tabs
    // give empty fields, so a, tab, tab, b gives a, an empty field and b.
    Begin(out, 0);
    if constexpr (std::is_same_v<CharT, char>) {
        SplitAtByte(line, '\t', false, out);
        return;
    }
    // One pass over the line: fields are short, so this beats a search call per field.
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != kTab<CharT>) continue;
        if (!Push(out, line.substr(start, i - start))) return;
        start = i + 1;
    }
    Push(out, line.substr(start));
}

template <class CharT>
void SplitSemicolonLine(std::basic_string_view<CharT> line, std::basic_string_view<CharT> sep,
                        FieldList<CharT>& out) {
    Begin(out, line.size());
    if constexpr (std::is_same_v<CharT, char>) {
        // Most lines have no quote: cut them at once; the others go the careful way below.
        if (sep.size() == 1 && SplitAtByte(line, sep[0], true, out)) return;
        // The scanner gave up on a quote and may have left partial fields, so they are cleared
        // before the careful way starts over.
        out.items.clear();
    }
    std::size_t start = 0;
    if (sep.size() == 1) {
        // One pass over the line, noting quotes on the way: fields are short, so this beats a
        // search call per separator and another per quote.
        const CharT s = sep[0];
        // The flag marks that the current field holds a quote, so only such fields pay for a copy
        // into scratch. Quotes do not hide separators: "a;b";c gives a, b and c.
        bool quoted = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const CharT c = line[i];
            if (c == kQuote<CharT>) {
                quoted = true;
            } else if (c == s) {
                auto field = line.substr(start, i - start);
                if (!Push(out, quoted ? WithoutQuotes(out, field) : field)) return;
                start = i + 1;
                quoted = false;
            }
        }
        Push(out, line.substr(start));  // the last field keeps its quotes
        return;
    }
    // A longer separator cuts at each match from left to right and strips quotes from every field
    // but the last. An empty separator leaves the line as one field.
    while (true) {
        std::size_t p = sep.empty() ? std::basic_string_view<CharT>::npos : line.find(sep, start);
        if (p == std::basic_string_view<CharT>::npos) {
            Push(out, line.substr(start));  // the last field keeps its quotes
            return;
        }
        if (!Push(out, WithoutQuotes(out, line.substr(start, p - start)))) return;
        start = p + sep.size();
    }
}

template <class CharT>
void SplitSpaceLine(std::basic_string_view<CharT> line, FieldList<CharT>& out) {
    Begin(out, 0);
    // Any run of spaces, even a single space, separates, and leading or trailing spaces make no
    // field. So "  1  2 3 " gives 1, 2 and 3, a line of only spaces gives no field, and tabs are
    // not treated as spaces.
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        while (i < n && line[i] == CharT(' '))
            ++i;
        if (i >= n) return;
        std::size_t start = i;
        while (i < n && line[i] != CharT(' '))
            ++i;
        if (!Push(out, line.substr(start, i - start))) return;
    }
}

template <class CharT>
void SplitManualLine(std::basic_string_view<CharT> line, std::basic_string_view<CharT> sep,
                     FieldList<CharT>& out) {
    Begin(out, 0);
    // Cuts at every match with no regard for quotes. Consecutive separators give empty fields, and
    // an empty separator leaves the line whole.
    std::size_t start = 0;
    while (true) {
        std::size_t p = sep.empty() ? std::basic_string_view<CharT>::npos : line.find(sep, start);
        if (p == std::basic_string_view<CharT>::npos) {
            Push(out, line.substr(start));
            return;
        }
        if (!Push(out, line.substr(start, p - start))) return;
        start = p + sep.size();
    }
}

template <class CharT>
void SplitCsvLine(std::basic_string_view<CharT> line, std::basic_string_view<CharT> sep,
                  FieldList<CharT>& out) {
    constexpr auto npos = std::basic_string_view<CharT>::npos;
    Begin(out, line.size());
    if constexpr (std::is_same_v<CharT, char>) {
        // Without quotes the rule is a plain cut at every separator.
        if (sep.size() == 1 && SplitAtByte(line, sep[0], true, out)) return;
        out.items.clear();
    }
    // Traced for sep ",": 1,"2,5",3 gives 1, then the quoted 2,5 with its comma kept, then 3 as
    // the last field.
    std::basic_string_view<CharT> rest = line;
    while (true) {
        std::size_t s = sep.empty() ? npos : rest.find(sep);
        if (s == npos) break;  // no separator left: the rest is the last field, quotes and all
        std::size_t q = rest.find(kQuote<CharT>);
        if (q == npos || s < q) {
            if (!Push(out, rest.substr(0, s))) return;
            rest.remove_prefix(s + sep.size());
            continue;
        }
        // A quoted field: the text before the opening quote and up to the closing quote.
        std::size_t close = rest.find(kQuote<CharT>, q + 1);
        std::basic_string_view<CharT> inner =
            rest.substr(q + 1, close == npos ? npos : close - q - 1);
        std::basic_string_view<CharT> field = inner;
        if (q > 0) {
            std::size_t startPos = out.scratch.size();
            out.scratch.append(rest.substr(0, q));
            out.scratch.append(inner);
            field = std::basic_string_view<CharT>(out.scratch.data() + startPos,
                                                  out.scratch.size() - startPos);
        }
        if (!Push(out, field)) return;
        rest = close == npos ? rest.substr(rest.size()) : rest.substr(close + 1);
        // A separator right after the closing quote ends this field.
        if (!sep.empty() && rest.substr(0, sep.size()) == sep) {
            rest.remove_prefix(sep.size());
        } else if (!rest.empty() && rest.front() == CharT(',')) {
            rest.remove_prefix(1);
        }
    }
    Push(out, rest);
}

template <class CharT>
std::basic_string_view<CharT> SeparatorText(SeparatorKind separator,
                                            const SplitSettings& settings) {
    // Manual yields the manual text in the encoding of CharT. The return after the switch covers
    // values outside the enumeration.
    switch (separator) {
        case SeparatorKind::None:
            return {};
        case SeparatorKind::Tab:
            return Literal<CharT>("\t");
        case SeparatorKind::Semicolon:
            return Literal<CharT>(";");
        case SeparatorKind::TwoSpaces:
            return Literal<CharT>("  ");
        case SeparatorKind::Comma:
            return Literal<CharT>(",");
        case SeparatorKind::Manual:
            return ManualText<CharT>(settings);
    }
    return {};
}

template <class CharT>
void SplitLine(std::basic_string_view<CharT> line, SeparatorKind separator,
               const SplitSettings& settings, FieldList<CharT>& out) {
    // A line without a separator is one field: the whole line, quotes kept.
    if (separator == SeparatorKind::None) {
        Begin(out, 0);
        Push(out, line);
        return;
    }
    const std::basic_string_view<CharT> sep = SeparatorText<CharT>(separator, settings);
    // With the manual switch on, DetectSeparator yields only Manual or None, so sep here is the
    // manual text.
    if (settings.manualActive) return SplitManualLine(line, sep, out);
    // A CSV file aligned with runs of spaces (no tab, ";" or ",") is split by the space rule,
    // as any such file: "two spaces" is how it is found, not a separator of its own.
    if (settings.csvRule && separator != SeparatorKind::TwoSpaces) {
        return SplitCsvLine(line, sep, out);
    }
    // Files that are not CSV: every kind but TwoSpaces and Tab reaches the semicolon rule, using
    // that kind's text.
    switch (separator) {
        case SeparatorKind::TwoSpaces:
            return SplitSpaceLine(line, out);
        case SeparatorKind::Tab:
            return SplitTabLine(line, out);
        default:
            return SplitSemicolonLine(line, sep, out);
    }
}

// Spaces are skipped, so an empty or all-space field is not data. Digits, '.', '-', '_', '%' and
// upper-case Czech letters fall outside the set, so "Teplota (C)" is a header while "T_1" and
// "Čas" count as data.
bool LooksLikeData(QStringView field) {
    static constexpr char16_t kCzech[] = u"áčéěířšúůýž";
    for (QChar ch : field) {
        char16_t c = ch.unicode();
        if (c == u' ') continue;
        bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'(' ||
                      c == u')' || c == u'<' || c == u'>' || c == u'?' || c == u'[' || c == u']';
        if (!letter) {
            for (char16_t k : std::u16string_view(kCzech))
                letter = letter || c == k;
        }
        if (!letter) return true;
    }
    return false;
}

// Explicit instantiations for UTF-16 text and for bytes, so the templates defined in this file can
// be linked from other files.
#define PLOTWISE_SPLIT_INSTANTIATE(CharT)                                                      \
    template std::basic_string_view<CharT> SeparatorText<CharT>(SeparatorKind,                 \
                                                                const SplitSettings&);         \
    template SeparatorKind DetectSeparator<CharT>(std::basic_string_view<CharT>,               \
                                                  const SplitSettings&);                       \
    template void SplitLine<CharT>(std::basic_string_view<CharT>, SeparatorKind,               \
                                   const SplitSettings&, FieldList<CharT>&);                   \
    template void SplitTabLine<CharT>(std::basic_string_view<CharT>, FieldList<CharT>&);       \
    template void SplitSemicolonLine<CharT>(std::basic_string_view<CharT>,                     \
                                            std::basic_string_view<CharT>, FieldList<CharT>&); \
    template void SplitSpaceLine<CharT>(std::basic_string_view<CharT>, FieldList<CharT>&);     \
    template void SplitManualLine<CharT>(std::basic_string_view<CharT>,                        \
                                         std::basic_string_view<CharT>, FieldList<CharT>&);    \
    template void SplitCsvLine<CharT>(std::basic_string_view<CharT>,                           \
                                      std::basic_string_view<CharT>, FieldList<CharT>&);

PLOTWISE_SPLIT_INSTANTIATE(char16_t)
PLOTWISE_SPLIT_INSTANTIATE(char)

}  // namespace plotwise
