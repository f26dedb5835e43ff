#include "base/Paths.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace plotwise {
namespace {

TEST(Paths, TheScratchFolderIsThisInstancesOwnEvenWhenTheTemporaryFolderFails) {
    QTemporaryDir home;
    {
        const Paths p = Paths::UnderHome(home.path());
        const QString dir = p.instanceDir();
        EXPECT_TRUE(dir.startsWith(home.filePath(QStringLiteral("tmp/plotwise-"))));
        EXPECT_TRUE(QFileInfo(dir).isDir());
        EXPECT_NE(Paths::UnderHome(home.path()).instanceDir(), dir);  // another instance
    }
    // The temporary folder cannot be made (a file stands where it would be): the scratch folder
    // goes into the program's data folder, never into the shared temporary folder.
    QTemporaryDir blocked;
    test::WriteFile(blocked, QStringLiteral("tmp"), "not a folder");
    const Paths p = Paths::UnderHome(blocked.path());
    const QString dir = p.instanceDir();
    EXPECT_TRUE(dir.startsWith(blocked.filePath(QStringLiteral("data/plotwise-"))));
    EXPECT_TRUE(QFileInfo(dir).isDir());
    EXPECT_NE(QFileInfo(p.defaultFormulaStore()).absolutePath(), QDir::tempPath());
    EXPECT_EQ(p.instanceDir(), dir);  // made once
}

}  // namespace
}  // namespace plotwise
