#include "io/Metafile.h"

#include "base/TextCodec.h"

#include "support/MetafileWalk.h"

#include <gtest/gtest.h>

namespace plotwise {
namespace {

using namespace Qt::StringLiterals;
using test::MetaWalk;

MetaWalk Walk(MetafileKind kind, const QByteArray& bytes) {
    return kind == MetafileKind::Emf ? test::WalkEmf(bytes) : test::WalkWmf(bytes);
}

// What a chart does to a writer: looks that change often, clips that come and go (with looks
// changed inside them), long lines, filled shapes and text.
QByteArray ChartLike(MetafileKind kind) {
    MetafileWriter w(kind, 800, 500);
    w.setBrush({false, 0xFFFFFF});
    w.setPen({MetaPen::None, 0, 0});
    w.rectangle(QRect(0, 0, 3200, 2000));
    for (int round = 0; round < 3; ++round) {
        w.setClip(QRect(400, 200, 2400, 1600));
        for (int c = 0; c < 4; ++c) {
            w.setPen({MetaPen::Solid, 4, 0x0000FFu << (8 * (c % 3))});
            const QPoint line[] = {{400, 1800 - 100 * c}, {1600, 300}, {2800, 1700}};
            w.polyline(line, 3);
            w.setBrush({false, 0x00FF00u});
            w.ellipse(QRect(1600 - 8, 300 - 8, 16, 16));
        }
        w.setClip(std::nullopt);
        w.setPen({MetaPen::Dot, 4, 0xC0C0C0});
        const QPoint grid[] = {{400, 1000}, {2800, 1000}};
        w.polyline(grid, 2);
        w.setFont({u"DejaVu Sans"_s, 48, 700, false, false, false, round == 1 ? 900 : 0});
        w.setTextColour(0x000080);
        w.text(QPoint(1200, 60), u"Teplota čidla"_s, std::vector<int>(13, 28));
    }
    return w.finish();
}

TEST(Metafile, FilesAReaderWalksWithoutAFault) {
    for (MetafileKind kind : {MetafileKind::Emf, MetafileKind::Wmf}) {
        SCOPED_TRACE(kind == MetafileKind::Emf ? "EMF" : "WMF");
        const QByteArray bytes = ChartLike(kind);
        const MetaWalk w = Walk(kind, bytes);
        EXPECT_TRUE(w.errors.isEmpty()) << w.errors.join(u"; "_s).toStdString();
        EXPECT_FALSE(Walk(kind, bytes.left(bytes.size() - 6)).errors.isEmpty());  // cut short
        // Looks are made when they change, not per shape: a handful alive at any time.
        EXPECT_LE(w.maxObjects, 8);
        const bool emf = kind == MetafileKind::Emf;
        EXPECT_EQ(w.count(emf ? 33 : 0x001E), 3);  // a saved state per clip
        EXPECT_EQ(w.count(emf ? 34 : 0x0127), 3);  // ... restored when it ends
        EXPECT_EQ(w.lines(emf).size(), 12u + 3u);
    }
}

// Points drawn under a clip change the look twice each (the fill, then the outline): the
// objects made within the clip go as soon as they are replaced.
TEST(Metafile, ManyLooksUnderAClipKeepFewObjects) {
    for (MetafileKind kind : {MetafileKind::Emf, MetafileKind::Wmf}) {
        MetafileWriter w(kind, 800, 500);
        w.setClip(QRect(100, 100, 2000, 1500));
        for (int i = 0; i < 20000; ++i) {
            w.setPen({MetaPen::None, 0, 0});
            w.setBrush({false, 0x0000FFu + static_cast<unsigned>(i % 2)});
            w.ellipse(QRect(100 + i % 2000, 100 + i % 1500, 16, 16));
            w.setPen({MetaPen::Solid, 4, 0x0000FFu});
            w.setBrush({true, 0});
            w.ellipse(QRect(100 + i % 2000, 100 + i % 1500, 16, 16));
        }
        w.setClip(std::nullopt);
        w.setPen({MetaPen::Solid, 8, 0});
        const MetaWalk walk = Walk(kind, w.finish());
        EXPECT_TRUE(walk.errors.isEmpty()) << walk.errors.join(u"; "_s).toStdString();
        EXPECT_LE(walk.maxObjects, 8);
    }
}

// A line longer than a record holds goes on in the next record from the same point.
TEST(Metafile, ALongLineIsSplitWithASharedPoint) {
    std::vector<QPoint> points;
    for (int i = 0; i < 40000; ++i)
        points.emplace_back(i % 3000, (i * 7) % 2000);
    for (MetafileKind kind : {MetafileKind::Emf, MetafileKind::Wmf}) {
        MetafileWriter w(kind, 800, 500);
        w.polyline(points.data(), static_cast<int>(points.size()));
        const MetaWalk walk = Walk(kind, w.finish());
        ASSERT_TRUE(walk.errors.isEmpty()) << walk.errors.join(u"; "_s).toStdString();
        const auto lines = walk.lines(kind == MetafileKind::Emf);
        ASSERT_EQ(lines.size(), 3u);
        std::vector<QPoint> joined = lines[0];
        for (std::size_t i = 1; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].front(), joined.back());
            joined.insert(joined.end(), lines[i].begin() + 1, lines[i].end());
        }
        EXPECT_EQ(joined, points);
    }
}

// Czech text: UTF-16 in EMF, Windows-1250 with character set 238 in WMF; the header places the
// picture at 96 dpi.
TEST(Metafile, TextAndSizeAsTheFormatsWantThem) {
    const QString text = u"Průběh č. 1"_s;
    const std::vector<int> advances(static_cast<std::size_t>(text.size()), 30);
    {
        MetafileWriter w(MetafileKind::Emf, 640, 480);
        w.setFont({u"DejaVu Sans"_s, 40});
        w.text(QPoint(100, 200), text, advances);
        const QByteArray bytes = w.finish();
        EXPECT_EQ(test::U32(bytes, 16), 640u * 4 - 1);          // bounds right, device units
        EXPECT_EQ(test::U32(bytes, 32), 640u * 2540 / 96 - 1);  // frame right, 0.01 mm
        const MetaWalk walk = test::WalkEmf(bytes);
        ASSERT_TRUE(walk.errors.isEmpty()) << walk.errors.join(u"; "_s).toStdString();
        const auto t = std::find_if(walk.records.begin(), walk.records.end(),
                                    [](const test::MetaRecord& r) { return r.type == 84; });
        ASSERT_NE(t, walk.records.end());
        EXPECT_EQ(t->i32(28), 100);  // reference point
        EXPECT_EQ(t->i32(32), 200);
        ASSERT_EQ(t->i32(36), text.size());
        const int at = t->i32(40) - 8;
        EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(t->params.constData() + at),
                                     text.size()),
                  text);
        EXPECT_EQ(t->i32(t->i32(64) - 8), 30);  // the first advance
    }
    {
        MetafileWriter w(MetafileKind::Wmf, 640, 480);
        w.setFont({u"DejaVu Sans"_s, 40});
        w.text(QPoint(100, 200), text, advances);
        const QByteArray bytes = w.finish();
        EXPECT_EQ(test::U16(bytes, 10), 2560);  // placeable box right: 640 x 4
        EXPECT_EQ(test::U16(bytes, 14), 384);   // units an inch: 96 x 4
        const MetaWalk walk = test::WalkWmf(bytes);
        ASSERT_TRUE(walk.errors.isEmpty()) << walk.errors.join(u"; "_s).toStdString();
        for (const test::MetaRecord& r : walk.records) {
            if (r.type == 0x02FB) {
                EXPECT_EQ(static_cast<unsigned char>(r.params.at(13)), 238);
            }
            if (r.type != 0x0A32) continue;
            EXPECT_EQ(r.i16(0), 200);
            EXPECT_EQ(r.i16(2), 100);
            ASSERT_EQ(r.i16(4), text.size());
            EXPECT_EQ(r.params.mid(8, text.size()), EncodeCp1250(text));
        }
    }
}

}  // namespace
}  // namespace plotwise
