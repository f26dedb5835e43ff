#include "graph/reading/GraphTexts.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace plotwise {
namespace {

TEST(GraphTexts, TitlesAndSources) {
    CurveAssignment a;
    a.yColumn[0] = 2;  // Y1 from file 1
    a.ySource[0] = 1;
    a.yColumn[1] = 3;  // Y2 from file 2
    a.ySource[1] = 2;
    a.yColumn[4] = 9;  // Y5 beyond the names: an empty title
    std::array<QStringList, 2> names{QStringList{"Čas", "Teplota", "Vlhkost"},
                                     QStringList{"t", "U", "I"}};
    CurveTitles t = SetCurveTitles(a, names);
    EXPECT_EQ(t.legend[0], "Teplota");
    EXPECT_EQ(t.legend[1], "I");
    EXPECT_EQ(t.legend[2], QString());
    EXPECT_EQ(t.defaultYTitle, "Teplota,I,");
    // Curve 1 from file 2 starts the title with a comma.
    a.ySource[0] = 2;
    EXPECT_EQ(SetCurveTitles(a, names).defaultYTitle, ",U,I,");

    CurveTitles marked = SetCurveTitles(a, names);
    MarkCurveSources(marked, a, false);
    EXPECT_EQ(marked.legend[1], "I");
    MarkCurveSources(marked, a, true);
    EXPECT_EQ(marked.legend[0], "U_sb2");
    EXPECT_EQ(marked.legend[1], "I_sb2");
    EXPECT_EQ(marked.legend[3], QString());  // unused curves stay empty
}

TEST(GraphTexts, DataSource) {
    EXPECT_EQ(DataSourceText(true, 1, "/d/a.txt", "/e/b.csv", "12.03.2024 10:00", ""),
              "Zdroj dat: sb1> a.txt , sb2> b.csv");
    EXPECT_EQ(DataSourceText(true, 2, "/d/a.txt", "", "12.03.2024 10:00", ""),
              "Source of data: a.txt  12.03.2024");
    EXPECT_EQ(DataSourceText(true, 1, "", "/e/b.csv", "", "01.02.2025"),
              "Zdroj dat: b.csv  01.02.2025");
    EXPECT_EQ(DataSourceText(false, 1, "/d/a.txt", "/e/b.csv", "", ""), QString());
}

TEST(GraphTexts, SemicolonsBecomeLineBreaks) {
    EXPECT_EQ(SemicolonsToLineBreaks("a;b;;c"), "a\nb\n\nc");
}

TEST(GraphTexts, EveryCurveWithoutPointsSaysWhy) {
    // file, its bytes, X and the Y columns (Y1, Y2, ...), language, expected lines.
    const struct {
        const char* file;
        QByteArray bytes;
        int x;
        std::vector<int> y;
        int language;
        QStringList expect;
    } cases[] = {
        {"msft.csv",
         "Date,Open\n19-Sep-03,25.1\n18-Sep-03,24.9\n",
         1,
         {2},
         1,
         {"Y1 (sloupec 2): hodnota '19-Sep-03' ve sloupci X 1 není číslo ani datum (řádek 2)"}},
        {"msft.csv",
         "Date,Open\n19-Sep-03,25.1\n",
         1,
         {2},
         2,
         {"Y1 (column 2): the value '19-Sep-03' in the X column 1 is neither a number nor a date "
          "(line 2)"}},
        // Y1 fails on every line, which ends the line for Y2 too; Y3 has points.
        {"a.txt",
         "t;stav;u\n1;zap;2\n",
         0,
         {2, 3},
         1,
         {"Y1 (sloupec 2): hodnota 'zap' není číslo ani datum (řádek 2)",
          "Y2 (sloupec 3): hodnota 'zap' ve sloupci 2 není číslo ani datum (řádek 2)"}},
        {"empty.txt",
         "",
         0,
         {2},
         1,
         {"Y1 (sloupec 2): soubor 1 nemá od řádku 2 žádné datové řádky"}},
        {"short.txt",
         "a;b;c\n1;2\n3;4\n",
         1,
         {2, 3},
         1,
         {"Y2 (sloupec 3): sloupec 3 nemá v datových řádcích žádné hodnoty"}},
        // A comma-separated .txt is one field a line: "1,2" is X 1,2 and column 2 is missing.
        {"commas.txt",
         "a,b\n1,2\n3,4\n",
         1,
         {2},
         1,
         {"Y1 (sloupec 2): sloupec 2 nemá na řádku 2 hodnotu"}},
        {"spaces.txt",
         "a b\n1 2\n",
         1,
         {2, 0, 0, 0, 0, 0, 0, 0, 2},
         2,
         {"Y9 (column 2): a file split by spaces gives curves Y1 to Y8 only"}},
        // A binary file: control characters are shown as dots, "%1" stays as it is.
        {"bin.dat",
         QByteArray("x;y\n1;\x01\x02%1\n"),
         1,
         {2},
         1,
         {"Y1 (sloupec 2): hodnota '··%1' není číslo ani datum (řádek 2)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file + std::string(" ") + c.bytes.toStdString());
        QTemporaryDir dir;
        ReadRequest r;
        r.file1 = test::WriteFile(dir, QString::fromUtf8(c.file), c.bytes);
        r.assignment.firstRow = 2;
        r.assignment.xColumn = c.x;
        for (std::size_t k = 0; k < c.y.size(); ++k)
            r.assignment.yColumn[k] = c.y[k];
        const ReadResult result = ReadCurveData(r);
        ASSERT_EQ(result.failedFile, 0);
        EXPECT_EQ(EmptyCurveTexts(r.assignment, result, c.language), c.expect);
    }
}

}  // namespace
}  // namespace plotwise
