#include "graph/reading/GraphTexts.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace plotwise
