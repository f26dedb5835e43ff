#pragma once

#include "base/TextViews.h"

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>
#include <vector>

// How a line of a data file is cut into fields. One definition, used by the table preview,
// graph building and the limits files. Works on UTF-16 text (decoded lines) and on raw bytes
// (the fast reading path); every separator the program finds by itself is ASCII.
namespace plotwise {

inline constexpr int kMaxFields = 255;  // fields beyond this are dropped

enum class SeparatorKind { None, Tab, Semicolon, TwoSpaces, Comma, Manual };

// The rules that depend on the file and on the options, fixed for one read of one file.
struct SplitSettings {
    bool csvRule = false;       // the file is a CSV file (its name says so)
    bool manualActive = false;  // the manual separator switch
    std::u16string manualText;  // the manual separator: one character, optionally a tab after it
    std::string manualBytes;    // the same in the file's bytes (UTF-8 or Windows-1250)

    bool manualHasTab() const { return manualText.find(u'\t') != std::u16string::npos; }
    bool operator==(const SplitSettings&) const = default;
};

// A CSV file by its name: extension ".csv" (any case), also for derived names like
// "teplota.csv_cut". The folder does not count.
bool IsCsvFileName(const QString& path);
// A spreadsheet workbook by its extension (.xls, .xlsx, .xlsm, .ods; any case).
bool IsSpreadsheetFileName(const QString& path);

SplitSettings MakeSplitSettings(const QString& fileName, bool manualActive,
                                const QString& manualText, bool utf8File = true);

// The fields of one line: views into the line, or into the scratch buffer for fields whose
// quotes were removed. Reused from line to line, so splitting allocates nothing once warm.
template <class CharT>
struct FieldList {
    std::vector<std::basic_string_view<CharT>> items;
    std::basic_string<CharT> scratch;
    std::size_t size() const { return items.size(); }
    std::basic_string_view<CharT> operator[](std::size_t i) const { return items[i]; }
};

using Fields16 = FieldList<char16_t>;
using Fields8 = FieldList<char>;

template <class CharT>
SeparatorKind DetectSeparator(std::basic_string_view<CharT> line, const SplitSettings& settings);

// The text of a separator ("\t", ";", "  ", "," or the manual separator); empty for None.
template <class CharT>
std::basic_string_view<CharT> SeparatorText(SeparatorKind separator, const SplitSettings& settings);

// Splits a line that has a separator by the rule the file and the separator choose.
template <class CharT>
void SplitLine(std::basic_string_view<CharT> line, SeparatorKind separator,
               const SplitSettings& settings, FieldList<CharT>& out);

// The five rules, for tests and for callers that need one of them directly.
template <class CharT>
void SplitTabLine(std::basic_string_view<CharT> line, FieldList<CharT>& out);
template <class CharT>
void SplitSemicolonLine(std::basic_string_view<CharT> line, std::basic_string_view<CharT> sep,
                        FieldList<CharT>& out);
template <class CharT>
void SplitSpaceLine(std::basic_string_view<CharT> line, FieldList<CharT>& out);
template <class CharT>
void SplitManualLine(std::basic_string_view<CharT> line, std::basic_string_view<CharT> sep,
                     FieldList<CharT>& out);
template <class CharT>
void SplitCsvLine(std::basic_string_view<CharT> line, std::basic_string_view<CharT> sep,
                  FieldList<CharT>& out);

// True when the field (spaces removed) has a character outside the letter set of header
// texts: ( ) < > ? [ ] A-Z a-z and the Czech lower-case letters á č é ě í ř š ú ů ý ž.
bool LooksLikeData(QStringView field);

}  // namespace plotwise
