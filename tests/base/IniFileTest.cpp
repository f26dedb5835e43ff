/*
 * Checks IniFile, a settings store over an INI text file. Sections and keys are looked up without
 * regard to case. An update touches only its own line and keeps comments, order, spelling and the
 * file's main line end. Windows-1250 and UTF-8 files are read, and saves write UTF-8. A save
 * leaves no helper file, a Batch gathers its changes into one save at its end, and names or values
 * that would break the line format are refused. Several IniFile objects and forked processes on
 * one file must keep each other's keys, even while another holder has the file's .lock taken.
 */
#include "base/IniFile.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <chrono>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

namespace plotwise {
namespace {

using namespace Qt::StringLiterals;
using test::ReadFile;
using test::WriteFile;

// Each test gets its own temporary folder. path() names a file in it, and write() creates one
// there with exactly the given bytes and returns its path.
class IniFileTest : public ::testing::Test {
protected:
    QString path(const QString& name = QStringLiteral("settings.ini")) const {
        return dir_.filePath(name);
    }
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("settings.ini")) {
        return WriteFile(dir_, name, bytes);
    }
    // Removed with its contents when the test ends.
    QTemporaryDir dir_;
};

// Lookups ignore case in both section and key names.
TEST_F(IniFileTest, SectionAndKeyNamesCompareWithoutRegardToCase) {
    const QString file = write("[Position_userPC1]\nLeft=77\nTop=12\n");
    IniFile ini(file);
    EXPECT_EQ(ini.readInteger(u"position_userpc1"_s, u"LEFT"_s, 0), 77);
    EXPECT_EQ(ini.readInteger(u"POSITION_USERPC1"_s, u"top"_s, 0), 12);
    EXPECT_TRUE(ini.sectionExists(u"position_userPC1"_s));
    // Section PC2 does not exist, so its key does not either.
    EXPECT_FALSE(ini.valueExists(u"Position_userPC2"_s, u"Left"_s));

    // A write spelled differently updates the existing key instead of adding a second one,
    // and the file keeps the spelling it had.
    ASSERT_TRUE(ini.writeInteger(u"position_userpc1"_s, u"left"_s, 5));
    EXPECT_EQ(ReadFile(file), QByteArray("[Position_userPC1]\nLeft=5\nTop=12\n"));
}

// Writer and reader are separate objects on one file; the reader first gets the default because
// the file does not exist yet.
TEST_F(IniFileTest, WriteIsVisibleAtOnceToOtherReaders) {
    const QString file = path();
    IniFile writer(file);
    IniFile reader(file);
    EXPECT_EQ(reader.readString(u"S"_s, u"K"_s, u"none"_s), u"none"_s);
    // Values of equal length in quick succession: the file's size and time stamp may not change
    // between two writes, the reader must still see each one.
    for (int i = 0; i < 30; ++i) {
        // Values cycle through 0 to 9, one character each, so every save leaves the file the same
        // length.
        const QString v = QString::number(i % 10);
        ASSERT_TRUE(writer.writeString(u"S"_s, u"K"_s, v));
        ASSERT_EQ(reader.readString(u"S"_s, u"K"_s, {}), v) << "write " << i;
        // A new object that reads the file from disk must see the value too, so the write reached
        // the file and not only the writer's memory.
        ASSERT_EQ(IniFile(file).readString(u"S"_s, u"K"_s, {}), v) << "write " << i;
    }
}

// An update changes only its own line. Comments, blank lines, keys before any section and unknown
// sections stay in place, in both LF and CRLF files.
TEST_F(IniFileTest, UpdateKeepsOrderCommentsAndUnknownEntries) {
    struct Case {
        const char* name;
        const char* eol;
    };
    for (const Case& c : {Case{"LF", "\n"}, Case{"CRLF", "\r\n"}}) {
        SCOPED_TRACE(c.name);
        const QByteArray eol(c.eol);
        // join puts the case's line end after every line, the last one included, so the expected
        // text matches the file byte for byte.
        auto join = [&](std::initializer_list<const char*> lines) {
            std::string out;
            for (const char* l : lines)
                out += l + eol.toStdString();
            return out;
        };
        const QString file =
            write(QByteArray::fromStdString(
                      join({"; written by hand", "orphan=before any section", "", "[Unknown]",
                            "zeta=1", "alpha=2", "; note", "", "[Graph_userPC1]", "S1Color=255",
                            "other = spaced ", "", "[Tail]", "x=y"})),
                  QStringLiteral("order_%1.ini").arg(c.name));
        IniFile ini(file);
        // Only S1Color changes; 'other = spaced ' keeps its spaces because its line is not
        // rewritten.
        ASSERT_TRUE(ini.writeInteger(u"Graph_userPC1"_s, u"S1Color"_s, 32768));
        EXPECT_EQ(ReadFile(file).toStdString(),
                  join({"; written by hand", "orphan=before any section", "", "[Unknown]", "zeta=1",
                        "alpha=2", "; note", "", "[Graph_userPC1]", "S1Color=32768",
                        "other = spaced ", "", "[Tail]", "x=y"}));

        // A new key goes after the last entry of its section (before its trailing blank line),
        // a new section to the end of the file.
        ASSERT_TRUE(ini.writeString(u"graph_userpc1"_s, u"S2Color"_s, u"0"_s));
        ASSERT_TRUE(ini.writeString(u"New"_s, u"k"_s, u"v"_s));
        EXPECT_EQ(ReadFile(file).toStdString(),
                  join({"; written by hand", "orphan=before any section", "", "[Unknown]", "zeta=1",
                        "alpha=2", "; note", "", "[Graph_userPC1]", "S1Color=32768",
                        "other = spaced ", "S2Color=0", "", "[Tail]", "x=y", "[New]", "k=v"}));
        // The spaces around the key are ignored when matching 'other', but the value keeps the
        // spaces after '=' up to the line end.
        EXPECT_EQ(ini.readString(u"Graph_userPC1"_s, u"other"_s, {}), u" spaced "_s);
        // A comment line is not read as a key.
        EXPECT_FALSE(ini.valueExists(u"Unknown"_s, u"; note"_s));
    }
}

// Values containing '=', quotes, leading and trailing spaces, a leading ';' or '[', an empty value
// and non-ASCII text must be written unchanged and read back exactly.
TEST_F(IniFileTest, ValuesRoundTripUnquotedAndUnescaped) {
    const QString file = path();
    const QString values[] = {
        u"a=b,c"_s,           u"59,9"_s, u"\"quoted\""_s,     u"  spaced  "_s, u"; not a comment"_s,
        u"[not a section]"_s, u""_s,     u"Teplota ± čidla"_s};
    {
        IniFile ini(file);
        for (int i = 0; i < std::ssize(values); ++i) {
            ASSERT_TRUE(ini.writeString(u"V"_s, QStringLiteral("k%1").arg(i), values[i]));
        }
    }
    // Only the first '=' splits key from value, so 'a=b,c' is stored as written, without quotes or
    // escapes.
    EXPECT_TRUE(ReadFile(file).contains("\nk0=a=b,c\n"));
    IniFile fresh(file);
    for (int i = 0; i < std::ssize(values); ++i) {
        const QString key = QStringLiteral("k%1").arg(i);
        // An empty value still counts as present.
        EXPECT_TRUE(fresh.valueExists(u"V"_s, key)) << key.toStdString();
        EXPECT_EQ(fresh.readString(u"V"_s, key, u"missing"_s), values[i]) << key.toStdString();
    }
}

// readSection lists keys in file order, in their stored spelling, and skips comments. deleteKey
// matches without regard to case and saves at once.
TEST_F(IniFileTest, ReadSectionListsKeysAndDeleteKeyRemovesOne) {
    const QString file = write("[A]\nfirst=1\n; comment=no key\nSecond=2\nthird=3\n[B]\nb=1\n");
    IniFile ini(file);
    EXPECT_EQ(ini.readSection(u"a"_s), (QStringList{u"first"_s, u"Second"_s, u"third"_s}));
    EXPECT_TRUE(ini.readSection(u"missing"_s).isEmpty());

    ASSERT_TRUE(ini.deleteKey(u"A"_s, u"SECOND"_s));
    EXPECT_EQ(ini.readSection(u"A"_s), (QStringList{u"first"_s, u"third"_s}));
    EXPECT_EQ(IniFile(file).readSection(u"A"_s), (QStringList{u"first"_s, u"third"_s}));
    // The deleted key now gives the default.
    EXPECT_EQ(ini.readInteger(u"A"_s, u"Second"_s, -1), -1);

    // Deleting what is not there changes nothing.
    const QByteArray before = ReadFile(file);
    // Deleting a missing key, or a key in a missing section, still returns true.
    EXPECT_TRUE(ini.deleteKey(u"A"_s, u"nothing"_s));
    EXPECT_TRUE(ini.deleteKey(u"Nowhere"_s, u"first"_s));
    EXPECT_EQ(ReadFile(file), before);
}

// Files in Windows-1250, UTF-8 and UTF-8 with a byte order mark must all give the same Czech names
// and value.
TEST_F(IniFileTest, ReadsWindows1250AndUtf8Files) {
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        // "[Měření]" and "Název=Teplota ± čidla" as a Czech Windows program writes them.
        {"cp1250",
         "[M\xEC\xF8"
         "en\xED]\r\nN\xE1zev=Teplota \xB1 \xE8idla\r\n"},
        {"utf8", "[Měření]\nNázev=Teplota ± čidla\n"},
        {"utf8-bom", "\xEF\xBB\xBF[Měření]\nNázev=Teplota ± čidla\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = write(c.bytes, QString::fromUtf8(c.name) + u".ini"_s);
        IniFile ini(file);
        // Matching without regard to case holds for non-ASCII letters too.
        EXPECT_EQ(ini.readString(u"měření"_s, u"NÁZEV"_s, {}), u"Teplota ± čidla"_s);
        // The byte order mark does not become part of the first section name.
        EXPECT_EQ(ini.sections(), QStringList{u"Měření"_s});

        // An update rewrites the file in UTF-8 without damaging the text already there.
        ASSERT_TRUE(ini.writeString(u"Měření"_s, u"Jednotka"_s, u"°C"_s));
        const QByteArray saved = ReadFile(file);
        EXPECT_TRUE(saved.contains("Název=Teplota ± čidla")) << saved.toStdString();
        IniFile fresh(file);
        EXPECT_EQ(fresh.readString(u"Měření"_s, u"Název"_s, {}), u"Teplota ± čidla"_s);
        EXPECT_EQ(fresh.readString(u"Měření"_s, u"Jednotka"_s, {}), u"°C"_s);
    }
}

// Forty saves in a row must succeed without error and leave only the settings file in the folder.
TEST_F(IniFileTest, SaveIsAtomicAndLeavesNoHelperFiles) {
    const QString file = path();
    IniFile ini(file);
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(ini.writeInteger(u"Many"_s, QStringLiteral("key%1").arg(i), i * 7));
    }
    EXPECT_TRUE(ini.lastError().isEmpty());
    // Hidden and System are included so that leftover dot files, such as a lock or temporary file,
    // would also be listed.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{u"settings.ini"_s});
    IniFile fresh(file);
    ASSERT_EQ(fresh.readSection(u"Many"_s).size(), 40);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(fresh.readInteger(u"Many"_s, QStringLiteral("key%1").arg(i), -1), i * 7);
    }
}

// Saves use the line end that most lines of the file have, LF in the first case and CRLF in the
// second, and apply it to every line.
TEST_F(IniFileTest, LineEndsFollowMostLinesAcrossSaves) {
    struct Case {
        QByteArray text;
        bool crlf;
    };
    const Case cases[] = {
        {"[A]\na=1\nb=2\r\nc=3\nd=4\n", false},  // one stray CR in a file of LF lines
        {"[A]\r\na=1\r\nb=2\nc=3\r\nd=4\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QString file = write(c.text);
        IniFile ini(file);
        for (const char* value : {"x", "y"}) {  // two saves
            ASSERT_TRUE(ini.writeString(u"A"_s, u"e"_s, QString::fromLatin1(value)));
        }
        const QByteArray saved = ReadFile(file);
        const qsizetype lines = saved.count('\n');
        // In the CRLF case every line of the saved file ends in CRLF, and in the LF case none
        // does, so the stray CRLF is changed too.
        EXPECT_EQ(saved.count("\r\n"), c.crlf ? lines : 0);
        // b sat on the line with the odd ending and still reads 2.
        EXPECT_EQ(ini.readString(u"A"_s, u"b"_s, {}), u"2"_s);
        EXPECT_EQ(ini.readString(u"A"_s, u"e"_s, {}), u"y"_s);
    }
}

// Only a file set to remove leftovers deletes helper files named like its own unfinished saves.
// Similar names with other endings, or with another base name, stay.
TEST_F(IniFileTest, ASaveRemovesHelpersThatAnInterruptedSaveLeft) {
    const QString file = write("[A]\na=1\n");
    // What a save killed between writing its helper and renaming it leaves; and files that
    // only look alike, which stay.
    write("half", u"settings.ini.Ab3xZ9"_s);
    write("keep", u"settings.ini.bak"_s);
    write("keep", u"settings.ini.lock2x"_s + u"y"_s);
    write("keep", u"other.ini.Ab3xZ9"_s);
    // Any other file of ours (a project, a limits file) leaves its neighbours alone: they are
    // the user's.
    write("mine", u"graf.pwp.backup"_s);
    {
        // The project file saves without that setting, so the backup next to it survives.
        IniFile project(path(u"graf.pwp"_s));
        ASSERT_TRUE(project.writeString(u"A"_s, u"b"_s, u"2"_s));
    }
    EXPECT_TRUE(QFile::exists(path(u"graf.pwp.backup"_s)));
    IniFile ini(file);
    ini.setRemovesLeftoverSaves(true);  // the program's settings file
    // With the option on, this save removes the helper-like file and keeps the other three.
    ASSERT_TRUE(ini.writeString(u"A"_s, u"b"_s, u"2"_s));
    EXPECT_FALSE(QFile::exists(path(u"settings.ini.Ab3xZ9"_s)));
    EXPECT_TRUE(QFile::exists(path(u"settings.ini.bak"_s)));
    EXPECT_TRUE(QFile::exists(path(u"settings.ini.lock2xy"_s)));
    EXPECT_TRUE(QFile::exists(path(u"other.ini.Ab3xZ9"_s)));
    EXPECT_EQ(IniFile(file).readString(u"A"_s, u"b"_s, {}), u"2"_s);
}

// Inside a Batch, writes and deletes change only memory and read back at once; the file is saved
// once, when the Batch ends.
TEST_F(IniFileTest, BatchSavesOnceAtItsEndAndItsWritesReadBackAtOnce) {
    const QString file = write("[S]\na=old\n");
    IniFile ini(file);
    {
        IniFile::Batch batch(ini);
        ASSERT_TRUE(ini.writeString(u"S"_s, u"a"_s, u"new"_s));
        ASSERT_TRUE(ini.writeString(u"S"_s, u"b"_s, u"added"_s));
        // A key added and deleted in the same Batch never reaches the file.
        ASSERT_TRUE(ini.deleteKey(u"S"_s, u"b"_s));
        ASSERT_TRUE(ini.writeString(u"T"_s, u"c"_s, u"3"_s));
        EXPECT_EQ(ini.readString(u"S"_s, u"a"_s, {}), u"new"_s);
        EXPECT_FALSE(ini.valueExists(u"S"_s, u"b"_s));
        EXPECT_EQ(ini.readSection(u"T"_s), QStringList{u"c"_s});
        EXPECT_EQ(ReadFile(file), QByteArray("[S]\na=old\n"));  // nothing saved yet
    }
    // A single save holds every change, and b never appears.
    EXPECT_EQ(ReadFile(file), QByteArray("[S]\na=new\n[T]\nc=3\n"));
}

// Names and values that would change the line structure are refused. These are '=' or a line break
// in a key, CR or LF in a value, ']' or a line break in a section, keys starting with ';', '[' or
// a space, and an empty key.
TEST_F(IniFileTest, RefusesNamesAndValuesThatWouldBreakTheFile) {
    const QString file = write("[S]\nk=1\n");
    IniFile ini(file);
    struct Case {
        QString section, key, value;
    };
    const Case cases[] = {
        {u"S"_s, u"a=b"_s, u"v"_s},        {u"S"_s, u"line\nbreak"_s, u"v"_s},
        {u"S"_s, u"k"_s, u"two\nlines"_s}, {u"S"_s, u"k"_s, u"cr\rvalue"_s},
        {u"S]x"_s, u"k"_s, u"v"_s},        {u"S\n"_s, u"k"_s, u"v"_s},
        {u"S"_s, u";k"_s, u"v"_s},         {u"S"_s, u"[k"_s, u"]"_s},
        {u"S"_s, u""_s, u"v"_s},           {u"S"_s, u" k"_s, u"v"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.section + u'|' + c.key + u'|' + c.value).toStdString());
        // Each refusal returns false and sets lastError.
        EXPECT_FALSE(ini.writeString(c.section, c.key, c.value));
        EXPECT_FALSE(ini.lastError().isEmpty());
    }
    // Neither the file nor the value in memory changes.
    EXPECT_EQ(ReadFile(file), QByteArray("[S]\nk=1\n"));
    EXPECT_EQ(ini.readString(u"S"_s, u"k"_s, {}), u"1"_s);
}

// A blocked location fails every write but reports only the first failure to the handler; the
// values stay readable in this object and never reach the file.
TEST_F(IniFileTest, UnwritableLocationReportsOnceAndKeepsValuesForThisRun) {
    // A folder that cannot be created: its parent is a plain file (works as root too).
    const QString blocker = write("not a folder");
    const QString file = blocker + u"/settings.ini"_s;
    IniFile ini(file);
    QStringList reports;
    // The handler collects the reports so that their count can be checked.
    ini.setWriteErrorHandler([&](const QString& text) { reports << text; });

    EXPECT_FALSE(ini.writeInteger(u"S"_s, u"a"_s, 1));
    EXPECT_FALSE(ini.writeString(u"S"_s, u"b"_s, u"two"_s));
    EXPECT_FALSE(ini.writeBool(u"T"_s, u"c"_s, true));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports.front().contains(file)) << reports.front().toStdString();
    EXPECT_FALSE(ini.lastError().isEmpty());

    EXPECT_EQ(ini.readInteger(u"S"_s, u"a"_s, 0), 1);
    EXPECT_EQ(ini.readString(u"S"_s, u"b"_s, {}), u"two"_s);
    EXPECT_TRUE(ini.readBool(u"T"_s, u"c"_s, false));
    // A new object reads from the file, which was never created, so it gets the default -1.
    EXPECT_EQ(IniFile(file).readInteger(u"S"_s, u"a"_s, -1), -1);
}

// A CR just before the CRLF line end belongs to the line end, not to the value.
TEST_F(IniFileTest, AStrayCrBeforeTheLineEndIsNoPartOfTheValue) {
    const QString file = write("[S]\na=1\r\r\nb=2\n");
    IniFile ini(file);
    EXPECT_EQ(ini.readString(u"S"_s, u"a"_s, {}), u"1"_s);
    ASSERT_TRUE(ini.writeString(u"S"_s, u"b"_s, u"3"_s));
    // The untouched line keeps its bytes, and reads the same after the save.
    EXPECT_TRUE(ReadFile(file).startsWith("[S]\na=1\r\n"));
    // A fresh read after the save also gets 1.
    EXPECT_EQ(IniFile(file).readString(u"S"_s, u"a"_s, {}), u"1"_s);
}

// Two objects that both read the file before writing must not drop each other's keys, and a delete
// by one must leave the other's key in place.
TEST_F(IniFileTest, TwoObjectsOnOneFileKeepEachOthersKeys) {
    const QString file = write("[S]\nbase=0\n");
    IniFile a(file);
    IniFile b(file);
    // Both have read the file before either writes.
    EXPECT_EQ(a.readString(u"S"_s, u"base"_s, {}), u"0"_s);
    EXPECT_EQ(b.readString(u"S"_s, u"base"_s, {}), u"0"_s);

    ASSERT_TRUE(a.writeString(u"S"_s, u"fromA"_s, u"1"_s));
    ASSERT_TRUE(b.writeString(u"S"_s, u"fromB"_s, u"2"_s));
    ASSERT_TRUE(a.deleteKey(u"S"_s, u"base"_s));

    const QStringList expected{u"fromA"_s, u"fromB"_s};
    // Keys appear in the order they were first saved: fromA, then fromB.
    EXPECT_EQ(IniFile(file).readSection(u"S"_s), expected);
    EXPECT_EQ(a.readSection(u"S"_s), expected);
    EXPECT_EQ(b.readSection(u"S"_s), expected);
}

// Runs fn in a child process; returns its pid.
template <typename Fn>
pid_t StartChild(Fn fn) {
    // fork returns 0 in the child, the child's pid in the parent and -1 on failure, which the
    // callers catch with ASSERT_GT.
    pid_t pid = fork();
    if (pid == 0) {
        int rc = fn();
        // _exit ends the child with fn's result as its exit code and runs no atexit handlers or
        // static destructors, which belong to the copied test program.
        _exit(rc);
    }
    return pid;
}

// Waits for a child at most until deadline; kills it when it is late. Returns its exit code or
// -1 when it did not end normally in time.
int WaitChild(pid_t pid, std::chrono::steady_clock::time_point deadline) {
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs, so the child is polled every 10
    // ms.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            // A late child is killed and then reaped with a blocking wait so that no zombie is
            // left.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Only a normal exit gives the code; a death by signal counts as -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Three writers, two forked children and this process, each write 15 keys to one section and read
// each one back; the file must end with 1 + 3 × 15 = 46 keys.
TEST_F(IniFileTest, ProcessesWritingOneFileLoseNoKey) {
    const QString file = write("[Shared]\nstart=1\n");
    const QString go = path(u"go"_s);
    constexpr int kWriters = 3;
    constexpr int kWrites = 15;
    auto writeKeys = [&](int writer) {
        // All writers begin together, so their saves really interleave.
        for (int i = 0; i < 1000 && !QFile::exists(go); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        IniFile ini(file);
        int failures = 0;
        for (int i = 0; i < kWrites; ++i) {
            // Keys and values encode the writer and the index; for example, writer 2's eighth
            // write stores w2_7 = 207.
            const QString key = QStringLiteral("w%1_%2").arg(writer).arg(i);
            if (!ini.writeInteger(u"Shared"_s, key, writer * 100 + i)) ++failures;
            // Read between writes, as the program does.
            if (ini.readInteger(u"Shared"_s, key, -1) != writer * 100 + i) ++failures;
        }
        return failures;
    };
    std::vector<pid_t> children;
    // Writers 1 and 2 run in children, and writer 0 runs in this process.
    for (int w = 1; w < kWriters; ++w) {
        pid_t pid = StartChild([&, w] { return writeKeys(w); });
        ASSERT_GT(pid, 0);
        children.push_back(pid);
    }
    // Creating the go file releases the waiting children.
    WriteFile(dir_, u"go"_s, "1");
    EXPECT_EQ(writeKeys(0), 0);
    // All children share one 60 s deadline.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (pid_t pid : children)
        EXPECT_EQ(WaitChild(pid, deadline), 0);

    IniFile result(file);
    EXPECT_EQ(result.readSection(u"Shared"_s).size(), 1 + kWriters * kWrites);
    for (int w = 0; w < kWriters; ++w) {
        for (int i = 0; i < kWrites; ++i) {
            const QString key = QStringLiteral("w%1_%2").arg(w).arg(i);
            EXPECT_EQ(result.readInteger(u"Shared"_s, key, -1), w * 100 + i) << key.toStdString();
        }
    }
}

// While another holder keeps the file's .lock, each child's Batch of 30 writes must finish in
// under a second with its keys readable. The save still pending is made when the IniFile is
// destroyed, after the lock is freed, and no key of the four children may be lost.
TEST_F(IniFileTest, ALockHeldByAnotherInstanceNeitherBlocksNorLosesABatch) {
    const QString file = write("[Shared]\nstart=1\n");
    constexpr int kWriters = 4;
    constexpr int kKeys = 30;
    // Another instance holds the lock longer than any wait for it used to last.
    QLockFile other(file + u".lock"_s);
    // tryLock(0) takes the lock without waiting, so the assertion fails at once if the lock is
    // already held.
    ASSERT_TRUE(other.tryLock(0));
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        pid_t pid = StartChild([&, w] {
            int failures = 0;
            {
                IniFile ini(file);
                const auto start = std::chrono::steady_clock::now();
                {
                    IniFile::Batch batch(ini);
                    for (int i = 0; i < kKeys; ++i) {
                        if (!ini.writeInteger(u"Shared"_s, QStringLiteral("w%1_%2").arg(w).arg(i),
                                              i)) {
                            ++failures;
                        }
                    }
                }
                // The batch did not wait for the lock, and its keys read back at once.
                if (std::chrono::steady_clock::now() - start > std::chrono::seconds(1)) {
                    failures += 100;
                }
                // hasUnsaved must still be true after the batch, because its save was put off
                // while the lock was held.
                if (!ini.hasUnsaved()) failures += 1000;
                if (ini.readInteger(u"Shared"_s, QStringLiteral("w%1_0").arg(w), -1) != 0) {
                    ++failures;
                }
            }  // the end waits for the lock and saves
            return failures;
        });
        ASSERT_GT(pid, 0);
        children.push_back(pid);
    }
    // The lock is held for 6 s, well past the 1 s the batches may take, and then released so the
    // waiting saves can finish.
    std::this_thread::sleep_for(std::chrono::milliseconds(6000));
    other.unlock();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (pid_t pid : children)
        EXPECT_EQ(WaitChild(pid, deadline), 0);

    IniFile result(file);
    // The section must hold 1 + 4 × 30 = 121 keys: start plus every child's keys.
    EXPECT_EQ(result.readSection(u"Shared"_s).size(), 1 + kWriters * kKeys);
    for (int w = 0; w < kWriters; ++w) {
        for (int i = 0; i < kKeys; ++i) {
            EXPECT_EQ(result.readInteger(u"Shared"_s, QStringLiteral("w%1_%2").arg(w).arg(i), -1),
                      i);
        }
    }
}

}  // namespace
}  // namespace plotwise
