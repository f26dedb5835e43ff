#include "graph/LimitSlots.h"

#include "base/IniFile.h"
#include "base/Settings.h"
#include "graph/GraphKeys.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace plotwise {
namespace {

TEST(LimitSlots, FilesTakeTheFirstFreeSlot) {
    LimitSlots s;
    EXPECT_FALSE(s.groupShown());
    for (int k = 1; k <= 4; ++k) {
        ASSERT_EQ(s.FirstFree(), k);
        s.Take(s.FirstFree(), QStringLiteral("m%1.mez").arg(k));
    }
    EXPECT_EQ(s.FirstFree(), 0);  // a fifth file has no slot
    EXPECT_EQ(s.takenCount(), 4);
    EXPECT_TRUE(s.groupShown());

    s.Free(2);  // "X" of slot 2: the next file lands there
    EXPECT_EQ(s.FirstFree(), 2);
    EXPECT_EQ(s.HintText(), QStringLiteral("m1.mez\n\nm3.mez\nm4.mez"));
    EXPECT_TRUE(s.groupShown());

    s.FreeAll();  // "Vymaž meze": hidden, and the next file starts at slot 1 again
    EXPECT_EQ(s.FirstFree(), 1);
    EXPECT_FALSE(s.groupShown());
    s.Take(3, QStringLiteral("c.mez"));  // a restore names its slot
    EXPECT_EQ(s.path(3), QStringLiteral("c.mez"));
    EXPECT_EQ(s.FirstFree(), 1);
}

TEST(LimitSlots, ColoursAndWidthAreStoredTheRestIsNot) {
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("p.ini")));
    Settings settings(ini, QStringLiteral("PC"));
    LimitSlots s;
    s.attachSettings(&settings);
    s.setColour(3, 0x0000FF);
    s.setWidth(4);
    s.setLineStyle(7);  // outside the list: no change
    s.setLineStyle(2);
    s.setSecondary(2, true);
    EXPECT_EQ(settings.colour(keys::LimitColour, 3), 0x0000FFu);
    EXPECT_EQ(settings.integer(keys::LimitWidth), 4);
    EXPECT_EQ(s.look().lineStyle, 2);

    LimitSlots next;  // the next start
    next.attachSettings(&settings);
    next.LoadSettings();
    EXPECT_EQ(next.colour(3), 0x0000FFu);
    EXPECT_EQ(next.colour(1), 0u);
    EXPECT_EQ(next.look().width, 4);
    EXPECT_EQ(next.look().lineStyle, 0);
    EXPECT_FALSE(next.secondary(2));
}

}  // namespace
}  // namespace plotwise
