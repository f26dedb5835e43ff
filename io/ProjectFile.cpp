/*
 * Stores and restores a ProjectState in an INI file through IniFile, section by section, with
 * Writer and Reader putting every value through its stored form (text cut to one line, colours and
 * font styles converted). WriteProject erases its five sections, rewrites them in a fixed key
 * order inside a batch and then commits. ReadProject takes each section once into a hash and looks
 * keys up by name, so key order does not matter on reading and any key that is missing or does not
 * convert keeps the default set by ProjectState's constructor or the call.
 */
#include "io/ProjectFile.h"

#include "base/IniFile.h"
#include "base/NumberText.h"
#include "base/Settings.h"
#include "graph/CurveStyleModel.h"

#include <QFileInfo>
#include <algorithm>
#include <string>

namespace plotwise {
namespace {

// The five sections this code owns; WriteProject erases exactly these, and other sections of the
// file stay.
const QString kStrips = QStringLiteral("binar");
const QString kFile = QStringLiteral("soubor");
const QString kLook = QStringLiteral("Graph_user");
const QString kAxes = QStringLiteral("Graph_osa");
const QString kNotes = QStringLiteral("Graf_prv");

// The three axes in the order the file names them.
constexpr const char* kAxisKey[3] = {"x", "y", "y2"};            // "xminos", "yFontSize" ...
constexpr const char* kAxisFlag[3] = {"Xosa", "Yosa", "Y2osa"};  // "XosaInvert" ...

// The %1 in the pattern becomes n: Key("ysl%1", 3) gives "ysl3".
QString Key(const char* pattern, int n) {
    return QString::fromLatin1(pattern).arg(n);
}
// Plain joining: Key("x", "minos") gives "xminos".
QString Key(const char* prefix, const char* name) {
    return QString::fromLatin1(prefix) + QString::fromLatin1(name);
}
// From the file's 1-based numbering to an array index; callers pass n of 1 or more, since 0 would
// wrap to the largest size_t.
std::size_t At(int n) {
    return static_cast<std::size_t>(n - 1);
}
// "legend" + the chart list position of curve k: 0 ... 7 and 21 ... 28.
QString ShownKey(int k) {
    return Key("legend%1", CurveSeries(k));
}

// Writing: every value goes through the file's own encodings.
class Writer {
public:
    explicit Writer(IniFile& ini) : ini_(ini) {}
    // Only the name is kept and each write passes it on, so a section can be named again later
    // (WriteProject does this for the axes section).
    void section(const QString& name) { section_ = name; }
    void integer(const QString& key, int v) { ini_.writeInteger(section_, key, v); }
    void boolean(const QString& key, bool v) { ini_.writeBool(section_, key, v); }
    void number(const QString& key, double v) { ini_.writeFloat(section_, key, v); }
    void text(const QString& key, const QString& v) {
        ini_.writeString(section_, key, ProjectText(v));
    }
    void colour(const QString& key, std::uint32_t v) { integer(key, ColourToStored(v)); }
    void fontStyle(const QString& key, int set) {
        ini_.writeString(section_, key, FontStyleToName(set));
    }

private:
    IniFile& ini_;
    QString section_;
};

// Reading: a section is taken in one pass and its keys looked up by name, so a file with very
// many keys (a damaged mark count over a long section) reads in linear time.
class Reader {
public:
    explicit Reader(const IniFile& ini) : ini_(ini) {}
    // Replaces the whole hash, so every lookup goes to the section named last; call it before
    // reading that section's keys.
    void section(const QString& name) { values_ = ini_.sectionValues(name); }
    int integer(const QString& key, int def) const { return TryStrToInt(text(key)).value_or(def); }
    bool boolean(const QString& key, bool def) const {
        const std::optional<int> v = TryStrToInt(text(key));
        // Any nonzero integer counts as true: "2" reads as true, "abc" gives def.
        return v ? *v != 0 : def;
    }
    double number(const QString& key, double def) const {
        return TryStrToFloat(text(key)).value_or(def);
    }
    QString text(const QString& key, const QString& def = {}) const {
        // The key is lowered before the lookup, so "XosaInvert" is looked up as "xosainvert".
        return values_.value(key.toLower(), def);
    }
    std::uint32_t colour(const QString& key, std::uint32_t def) const {
        // The default is passed in its stored form, so a missing key and a present one both come
        // back through ColourFromStored.
        return ColourFromStored(integer(key, ColourToStored(def)));
    }
    int fontStyle(const QString& key) const { return FontStyleFromName(text(key)); }
    // Used only to bound the mark count read from the file.
    int keyCount() const { return static_cast<int>(values_.size()); }

private:
    const IniFile& ini_;
    QHash<QString, QString> values_;
};

void WriteFileSection(Writer& w, const ProjectState& s) {
    w.section(kFile);
    w.text(QStringLiteral("1"), s.file1);
    w.integer(QStringLiteral("xsl"), s.xColumn);
    auto column = [&](int k) {
        // Curve 1's keys carry no number, and its source key ends in "l": "ysl" and "ysoubl", then
        // "ysl2", "ysoub2" ...
        w.integer(k == 1 ? QStringLiteral("ysl") : Key("ysl%1", k), s.yColumn[At(k)]);
        w.integer(k == 1 ? QStringLiteral("ysoubl") : Key("ysoub%1", k), s.ySource[At(k)]);
    };
    auto side = [&](int k) {
        // The reader takes only an exact "V" as the secondary axis; anything else gives the main
        // one.
        w.text(Key("y%1HVosa", k), s.secondary[At(k)] ? QStringLiteral("V") : QStringLiteral("H"));
    };
    auto legend = [&](int k) { w.text(Key("legend%1", k), s.legendTitles[At(k)]); };
    // Curves 1 to 8 have their keys written in groups between the other keys; curves 9 onward
    // follow at the end of the section, group by group.
    for (int k = 1; k <= 8; ++k)
        column(k);
    w.integer(QStringLiteral("rdk_1"), s.firstRow);
    w.integer(QStringLiteral("Dordk"), s.lastRow);
    for (int a = 0; a < 3; ++a) {
        const ProjectAxis& axis = s.axes[static_cast<std::size_t>(a)];
        w.number(Key(kAxisKey[a], "minos"), axis.minimum);
        w.number(Key(kAxisKey[a], "maxos"), axis.maximum);
        w.number(Key(kAxisKey[a], "incr"), axis.increment);
        w.integer(Key(kAxisKey[a], "mincnt"), axis.minorTicks);
    }
    for (int k = 1; k <= 8; ++k)
        side(k);
    w.text(QStringLiteral("txtosax"), s.axisTitles[0]);
    w.text(QStringLiteral("txtosay"), s.axisTitles[1]);
    w.text(QStringLiteral("txtosay2"), s.axisTitles[2]);
    w.text(QStringLiteral("title"), s.title);
    w.text(QStringLiteral("podtitle"), s.subtitle);
    for (int k = 1; k <= 8; ++k)
        legend(k);
    for (int k = 1; k <= kProjectLimitSlots; ++k)
        w.text(Key("mez%1", k), s.limitFiles[At(k)]);
    for (int k = 9; k <= kCurveCount; ++k)
        column(k);
    for (int k = 9; k <= kCurveCount; ++k)
        side(k);
    for (int k = 9; k <= kCurveCount; ++k)
        legend(k);
}

void WriteLookSection(Writer& w, const ProjectState& s) {
    w.section(kLook);
    for (int k = 1; k <= kCurveCount; ++k)
        w.colour(Key("S%1Color", k), s.curves[At(k)].colour);
    for (int k = 1; k <= kCurveCount; ++k) {
        const ProjectCurveLook& c = s.curves[At(k)];
        w.integer(Key("tvarS%1bod", k), c.pointStyle);
        w.boolean(Key("S%1bod", k), c.pointsShown);
        w.integer(Key("S%1bodSize", k), c.pointSize);
        w.integer(Key("S%1typGraf", k), c.chartType);
        w.integer(Key("S%1WidthColor", k), c.width);
    }
    w.text(QStringLiteral("highlight value"), s.highlightValue);
    w.boolean(QStringLiteral("highlight ON/OFF"), s.highlightOn);
    // Here the key number is the chart list position from ShownKey, not k, so curve 9 is not
    // stored under "legend9".
    for (int k = 1; k <= kCurveCount; ++k)
        w.boolean(ShownKey(k), s.curves[At(k)].shown);
    // The same "mez" keys as the limit file names, in another section: there text, here a flag.
    for (int k = 1; k <= kProjectLimitSlots; ++k)
        w.boolean(Key("mez%1", k), s.limitSecondary[At(k)]);
}

void WriteFont(Writer& w, const char* prefix, const ProjectFont& f) {
    const QString p = QString::fromLatin1(prefix);
    w.integer(p + QStringLiteral("FontSize"), f.size);
    w.colour(p + QStringLiteral("FontColor"), f.colour);
    w.fontStyle(p + QStringLiteral("FontStyle"), f.style);
    w.integer(p + QStringLiteral("Charset"), f.charset);
}

ProjectFont ReadFont(const Reader& r, const char* prefix) {
    const QString p = QString::fromLatin1(prefix);
    ProjectFont f;
    // Each default comes from a fresh ProjectFont, so a missing size reads as 8.
    f.size = r.integer(p + QStringLiteral("FontSize"), f.size);
    f.colour = r.colour(p + QStringLiteral("FontColor"), f.colour);
    f.style = r.fontStyle(p + QStringLiteral("FontStyle"));
    const int charset = r.integer(p + QStringLiteral("Charset"), f.charset);
    // A stored charset outside 0 ... 255 (300, say) is dropped and 238 stays.
    if (charset >= 0 && charset <= 255) f.charset = charset;
    return f;
}

// A rectangle or line in axis units: "<prefix>x0", "x1", "y0", "y1".
template <typename T>
void WriteCorners(Writer& w, const QString& prefix, const T& o) {
    w.number(prefix + QStringLiteral("x0"), o.x0);
    w.number(prefix + QStringLiteral("x1"), o.x1);
    w.number(prefix + QStringLiteral("y0"), o.y0);
    w.number(prefix + QStringLiteral("y1"), o.y1);
}
template <typename T>
void ReadCorners(const Reader& r, const QString& prefix, T& o) {
    // A missing corner reads as 0.
    o.x0 = r.number(prefix + QStringLiteral("x0"), 0);
    o.x1 = r.number(prefix + QStringLiteral("x1"), 0);
    o.y0 = r.number(prefix + QStringLiteral("y0"), 0);
    o.y1 = r.number(prefix + QStringLiteral("y1"), 0);
}

void WriteNotesSection(Writer& w, const ProjectState& s) {
    w.section(kNotes);
    for (int k = 1; k <= 2; ++k) {
        const auto& label = s.labels[At(k)];
        // Absent labels and arrows get no keys; since WriteProject erased the section first, none
        // from an older save remain.
        if (!label) continue;
        const QString p = Key("pop%1", k);
        WriteCorners(w, p, *label);
        w.text(p + QStringLiteral("Titl"), label->text);
        // Always written as true; ReadNotesSection does not read it back.
        w.boolean(p + QStringLiteral("kulroh"), true);
        w.boolean(p + QStringLiteral("transp"), label->transparent);
        w.colour(p + QStringLiteral("FontColor"), label->font.colour);
        w.integer(p + QStringLiteral("FontSize"), label->font.size);
        w.fontStyle(p + QStringLiteral("FontStyle"), label->font.style);
        w.colour(p + QStringLiteral("color"), label->fill);
    }
    for (int k = 1; k <= 2; ++k) {
        const auto& arrow = s.arrows[At(k)];
        if (!arrow) continue;
        const QString p = Key("spk%1", k);
        WriteCorners(w, p, *arrow);
        w.integer(p + QStringLiteral("width"), arrow->width);
        w.colour(p + QStringLiteral("color"), arrow->colour);
    }
    // Every mark is kept: the count is that of both series together.
    const auto markCount = s.marksMain.size() + s.marksSecondary.size();
    if (markCount > 0) {
        w.integer(QStringLiteral("Pockrizek"),
                  static_cast<int>(std::min<std::size_t>(markCount, 1u << 30)));
        // Each series is numbered from 1 under its own number in the key (21 main, 37 secondary):
        // 3 main and 2 secondary marks give "krizekX21_1" ... "_3", "krizekX37_1", "_2" and a
        // count of 5.
        auto marks = [&](const std::vector<CurvePoint>& points, int series) {
            for (std::size_t i = 0; i < points.size(); ++i) {
                const int n = static_cast<int>(i + 1);
                w.number(QStringLiteral("krizekX%1_%2").arg(series).arg(n), points[i].key);
                w.number(QStringLiteral("krizekY%1_%2").arg(series).arg(n), points[i].value);
            }
        };
        marks(s.marksMain, 21);
        marks(s.marksSecondary, 37);
    }
    if (s.magnifier) {
        const ProjectMagnifier& m = *s.magnifier;
        WriteCorners(w, QStringLiteral("Lupop"), m);
        // A fixed non-empty title, because the reader takes a non-empty "LupopTitl" as the sign
        // that a magnifier is stored.
        w.text(QStringLiteral("LupopTitl"), QStringLiteral("popisLupa"));
        w.integer(QStringLiteral("LupaWidth"), m.width);
        w.integer(QStringLiteral("LupaHeigh"), m.height);
        w.integer(QStringLiteral("LupaLeft"), m.left);
        w.integer(QStringLiteral("LupaTop"), m.top);
    }
}

void ReadNotesSection(Reader& r, ProjectState& s) {
    r.section(kNotes);
    for (int k = 1; k <= 2; ++k) {
        const QString p = Key("pop%1", k);
        const QString text = r.text(p + QStringLiteral("Titl"));
        // A label counts as stored only when its title is non-empty; its other keys are not looked
        // at otherwise.
        if (text.isEmpty()) continue;
        ProjectLabel label;
        ReadCorners(r, p, label);
        label.text = text;
        label.transparent = r.boolean(p + QStringLiteral("transp"), false);
        label.font.colour = r.colour(p + QStringLiteral("FontColor"), 0);
        label.font.size = r.integer(p + QStringLiteral("FontSize"), 8);
        label.font.style = r.fontStyle(p + QStringLiteral("FontStyle"));
        label.fill = r.colour(p + QStringLiteral("color"), 0xFFFFFF);
        s.labels[At(k)] = label;
    }
    for (int k = 1; k <= 2; ++k) {
        const QString p = Key("spk%1", k);
        // An arrow's presence is judged by its x0 alone: one stored with x0 of 0 is not read back.
        if (r.number(p + QStringLiteral("x0"), 0) == 0) continue;
        ProjectArrow arrow;
        ReadCorners(r, p, arrow);
        arrow.width = r.integer(p + QStringLiteral("width"), 2);
        arrow.colour = r.colour(p + QStringLiteral("color"), 0xFF0000);
        s.arrows[At(k)] = arrow;
    }
    // A mark takes two keys, so a count above the keys there are names keys that do not exist:
    // a damaged count cannot make the reading loop run for long.
    const int count = std::min(r.integer(QStringLiteral("Pockrizek"), 0), r.keyCount());
    auto marks = [&](std::vector<CurvePoint>& points, int series) {
        // Both series are read up to the combined count; numbers past a series' own length find no
        // keys, read as 0 and 0, and are skipped. With the 3 + 2 example, i runs 1 ... 5 for each
        // series.
        for (int i = 1; i <= count; ++i) {
            const double x = r.number(QStringLiteral("krizekX%1_%2").arg(series).arg(i), 0);
            const double y = r.number(QStringLiteral("krizekY%1_%2").arg(series).arg(i), 0);
            // A mark at exactly (0, 0) is taken as missing and not added.
            if (x != 0 || y != 0) points.push_back({x, y});
        }
    };
    marks(s.marksMain, 21);
    marks(s.marksSecondary, 37);
    if (!r.text(QStringLiteral("LupopTitl")).isEmpty()) {
        ProjectMagnifier m;
        ReadCorners(r, QStringLiteral("Lupop"), m);
        m.width = r.integer(QStringLiteral("LupaWidth"), 0);
        m.height = r.integer(QStringLiteral("LupaHeigh"), 0);
        m.left = r.integer(QStringLiteral("LupaLeft"), 0);
        m.top = r.integer(QStringLiteral("LupaTop"), 0);
        s.magnifier = m;
    }
}

}  // namespace

ProjectState::ProjectState() {
    for (int k = 1; k <= kCurveCount; ++k)
        curves[At(k)].colour = CurveStyleModel::DefaultColour(k);
}

// Cuts at the first line break of either kind: "a\r\nb" gives "a"; a text without one is returned
// whole.
QString ProjectText(const QString& text) {
    const auto end =
        std::find_if(text.begin(), text.end(), [](QChar c) { return c == u'\n' || c == u'\r'; });
    return end == text.end() ? text : text.left(static_cast<qsizetype>(end - text.begin()));
}

bool WriteProject(const QString& path, const ProjectState& s, QString* error) {
    IniFile ini(path);
    {
        // Erasing and every write happen while the batch is open; it ends at the closing brace,
        // before the commit below.
        IniFile::Batch batch(ini);
        for (const QString& section : {kStrips, kFile, kLook, kAxes, kNotes})
            ini.eraseSection(section);
        Writer w(ini);
        w.section(kStrips);
        for (int i = 1; i <= kLogicStripCount; ++i)
            w.integer(QString::number(i), s.logicColumns[At(i)]);
        WriteFileSection(w, s);
        WriteLookSection(w, s);
        // Fonts go into the axes section before the notes section and the axis flags after it; the
        // Writer only needs the section named again.
        w.section(kAxes);
        for (int a = 0; a < 3; ++a) {
            WriteFont(w, kAxisKey[a], s.labelFonts[static_cast<std::size_t>(a)]);
            WriteFont(w, (std::string(kAxisKey[a]) + "title").c_str(),
                      s.titleFonts[static_cast<std::size_t>(a)]);
        }
        WriteNotesSection(w, s);
        w.section(kAxes);
        for (int a = 0; a < 3; ++a) {
            w.boolean(Key(kAxisFlag[a], "Invert"), s.inverted[static_cast<std::size_t>(a)]);
            w.boolean(Key(kAxisFlag[a], "Log"), s.logarithmic[static_cast<std::size_t>(a)]);
        }
    }
    return ini.commitOrDiscard(2000, error);
}

ProjectState ReadProject(const QString& path) {
    ProjectState s;
    // Opened for reading only; sections are then taken in any order, since the Reader looks keys
    // up by name.
    const IniFile ini(path, IniFile::ReadOnce);
    Reader r(ini);
    r.section(kStrips);
    for (int i = 1; i <= kLogicStripCount; ++i)
        s.logicColumns[At(i)] = r.integer(QString::number(i), 0);

    r.section(kFile);
    s.file1 = r.text(QStringLiteral("1"));
    s.xColumn = r.integer(QStringLiteral("xsl"), 0);
    // One loop over all curves, unlike the writer's grouped order: on reading, key order does not
    // matter.
    for (int k = 1; k <= kCurveCount; ++k) {
        s.yColumn[At(k)] = r.integer(k == 1 ? QStringLiteral("ysl") : Key("ysl%1", k), 0);
        s.ySource[At(k)] =
            r.integer(k == 1 ? QStringLiteral("ysoubl") : Key("ysoub%1", k), 0) == 1 ? 1 : 0;
        s.secondary[At(k)] = r.text(Key("y%1HVosa", k)) == u"V";
        s.legendTitles[At(k)] = r.text(Key("legend%1", k));
    }
    s.firstRow = r.integer(QStringLiteral("rdk_1"), 0);
    s.lastRow = r.integer(QStringLiteral("Dordk"), 0);
    for (int a = 0; a < 3; ++a) {
        ProjectAxis& axis = s.axes[static_cast<std::size_t>(a)];
        axis.minimum = r.number(Key(kAxisKey[a], "minos"), 0);
        axis.maximum = r.number(Key(kAxisKey[a], "maxos"), 0);
        axis.increment = r.number(Key(kAxisKey[a], "incr"), 0);
        axis.minorTicks = r.integer(Key(kAxisKey[a], "mincnt"), 0);
    }
    s.axisTitles = {r.text(QStringLiteral("txtosax")), r.text(QStringLiteral("txtosay")),
                    r.text(QStringLiteral("txtosay2"))};
    s.title = r.text(QStringLiteral("title"));
    s.subtitle = r.text(QStringLiteral("podtitle"));
    for (int k = 1; k <= kProjectLimitSlots; ++k)
        s.limitFiles[At(k)] = r.text(Key("mez%1", k));

    r.section(kLook);
    for (int k = 1; k <= kCurveCount; ++k) {
        ProjectCurveLook& c = s.curves[At(k)];
        // Each look falls back to the value already in the curve, so a missing colour keeps the
        // default from the constructor.
        c.colour = r.colour(Key("S%1Color", k), c.colour);
        c.pointStyle = r.integer(Key("tvarS%1bod", k), c.pointStyle);
        c.pointsShown = r.boolean(Key("S%1bod", k), c.pointsShown);
        c.pointSize = r.integer(Key("S%1bodSize", k), c.pointSize);
        c.chartType = r.integer(Key("S%1typGraf", k), c.chartType);
        c.width = r.integer(Key("S%1WidthColor", k), c.width);
        c.shown = r.boolean(ShownKey(k), c.shown);
    }
    s.highlightValue = r.text(QStringLiteral("highlight value"), s.highlightValue);
    s.highlightOn = r.boolean(QStringLiteral("highlight ON/OFF"), false);
    for (int k = 1; k <= kProjectLimitSlots; ++k)
        s.limitSecondary[At(k)] = r.boolean(Key("mez%1", k), false);

    r.section(kAxes);
    for (int a = 0; a < 3; ++a) {
        const auto i = static_cast<std::size_t>(a);
        // The font keys are prefixed by the axis ("x", "y", "y2") for labels and by the axis plus
        // "title" for titles, as WriteFont wrote them.
        s.labelFonts[i] = ReadFont(r, kAxisKey[a]);
        s.titleFonts[i] = ReadFont(r, (std::string(kAxisKey[a]) + "title").c_str());
        s.inverted[i] = r.boolean(Key(kAxisFlag[a], "Invert"), false);
        s.logarithmic[i] = r.boolean(Key(kAxisFlag[a], "Log"), false);
    }
    // Takes the notes section itself, so it must come after the axes section is done with.
    ReadNotesSection(r, s);
    return s;
}

QString ProjectFileName(const QString& fileName) {
    const QFileInfo info(fileName);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // A dot at position 0 does not count as a suffix: ".profile" gives ".profile.pwp", and
    // "teplota" gives "teplota.pwp".
    const QString stem = dot > 0 ? name.left(dot) : name;
    // The folder part is cut from the name as given, so its separators and any dots in folder
    // names stay as typed.
    const QString folder = fileName.left(fileName.size() - name.size());
    return folder + stem + QStringLiteral(".pwp");
}

}  // namespace plotwise
