#include "graph/Annotations.h"

#include <gtest/gtest.h>

namespace plotwise {
namespace {

TEST(Annotations, NewLabelAndArrowSitInTheMiddleOfTheView) {
    const AxisRange bottom{0, 90}, left{0, 30};
    EXPECT_EQ(NewLabelBox(bottom, left), (LabelBox{45, 60, 15, 10}));
    EXPECT_EQ(NewArrowLine(bottom, left), (ArrowLine{45, 15, 60, 10}));
    // An inverted axis range gives the same box.
    EXPECT_EQ(NewLabelBox({90, 0}, {30, 0}), (LabelBox{45, 60, 15, 10}));
}

TEST(Annotations, DragsMoveAndResize) {
    const LabelBox box{10, 20, 8, 4};
    // Held by its middle: moved, not resized.
    EXPECT_EQ(MoveLabel(box, 15, 6, 25, 1), (LabelBox{20, 30, 3, -1}));
    // The top right corner follows the mouse, the bottom left stays.
    EXPECT_EQ(ResizeLabel(box, 23, 9), (LabelBox{10, 23, 9, 4}));
    // Dragged past the other edges: normalised at the drag's end.
    EXPECT_EQ(Normalised(ResizeLabel(box, 5, 2)), (LabelBox{5, 20, 8, 2}));

    const ArrowLine arrow{0, 0, 10, 5};
    EXPECT_EQ(MoveArrow(arrow, 5, 2, 7, 3), (ArrowLine{2, 1, 12, 6}));
    EXPECT_EQ(NearerArrowEnd(arrow, 2), ArrowEnd::Start);
    EXPECT_EQ(NearerArrowEnd(arrow, 5), ArrowEnd::Head);  // a tie: the head
    EXPECT_EQ(MoveArrowEnd(arrow, ArrowEnd::Head, 11, 7), (ArrowLine{0, 0, 11, 7}));
}

TEST(Annotations, AnAnchoredArrowFollowsTheLabelWithItsNearerEnd) {
    const LabelBox label{10, 20, 8, 4};
    const ArrowLine arrow{0, 0, 9, 7};  // the head points at the label
    const ArrowAnchor anchor = AnchorArrow(label, arrow);
    const LabelBox moved = MoveLabel(label, 15, 6, 25, 16);  // 10 right, 10 up
    EXPECT_EQ(FollowLabel(arrow, anchor, moved), (ArrowLine{0, 0, 19, 17}));
    EXPECT_EQ(FollowLabel(arrow, ArrowAnchor{}, moved), arrow);  // not anchored
}

TEST(Annotations, DistanceToAnArrow) {
    EXPECT_DOUBLE_EQ(DistanceToSegment(5, 3, 0, 0, 10, 0), 3);   // beside its middle
    EXPECT_DOUBLE_EQ(DistanceToSegment(13, 4, 0, 0, 10, 0), 5);  // past its head
    EXPECT_DOUBLE_EQ(DistanceToSegment(0, 2, 0, 0, 0, 10), 0);   // on a vertical arrow
    EXPECT_DOUBLE_EQ(DistanceToSegment(3, 4, 0, 0, 0, 0), 5);    // an arrow of no length
}

TEST(Annotations, MarksExtendTheTitleAndNeverCutTheUsersWords) {
    MarkList marks;
    // The user's title names the axis itself.
    marks.setTitle(QStringLiteral("Teplota podle čas"));
    marks.add({false, 1, 2, QStringLiteral("čas: 1  t : 2")});
    marks.add({true, 3, 4, QStringLiteral("čas: 3  t : 4")});
    marks.add({false, 5, 6, QStringLiteral("čas: 5  t : 6")});
    EXPECT_EQ(marks.title(), QStringLiteral("Teplota podle čas     čas: 1  t : 2") +
                                 QStringLiteral("     čas: 3  t : 4") +
                                 QStringLiteral("     čas: 5  t : 6"));
    // The title field read back as shown keeps the user's part.
    marks.setTitle(marks.title());
    EXPECT_EQ(marks.userTitle(), QStringLiteral("Teplota podle čas"));

    EXPECT_TRUE(marks.removeRow(1));
    EXPECT_FALSE(marks.removeRow(3));
    EXPECT_EQ(marks.title(), QStringLiteral("Teplota podle čas     čas: 3  t : 4") +
                                 QStringLiteral("     čas: 5  t : 6"));
    ASSERT_EQ(marks.count(), 2);
    EXPECT_EQ(marks.marks()[0].x, 3);  // row 1 is now the old row 2

    marks.add({true, 7, 8, QStringLiteral("čas: 7")});
    marks.removeLastOfEachAxis();  // (5, 6) on the left, (7, 8) on the right
    ASSERT_EQ(marks.count(), 1);
    EXPECT_EQ(marks.marks()[0].x, 3);
    marks.clear();
    EXPECT_EQ(marks.title(), QStringLiteral("Teplota podle čas"));

    // Typed into the marks' part: the whole field is the user's now.
    marks.add({false, 1, 2, QStringLiteral("čas: 1")});
    marks.setTitle(QStringLiteral("Teplota podle čas     čas: 1 (ověřeno)"));
    marks.add({false, 3, 4, QStringLiteral("čas: 3")});
    EXPECT_EQ(marks.title(), QStringLiteral("Teplota podle čas     čas: 1 (ověřeno)     čas: 3"));
}

TEST(Annotations, MarkTextsAndTheHighlightValue) {
    EXPECT_EQ(
        MarkTail(QStringLiteral("pozice : 5   čas: 10  t :   23,500"), QStringLiteral("\nčas")),
        QStringLiteral("čas: 10  t :   23,500"));
    EXPECT_EQ(MarkLabel(1234.5678, 2.5, 1, 2), QStringLiteral("2,5"));
    EXPECT_EQ(MarkLabel(1234.5678, 2.5, 2, 3), QStringLiteral("1 234,568\n2,5"));
    EXPECT_EQ(MarkLabel(1, 2, 0, 3), QString());
    EXPECT_EQ(MarkList::RowTexts({false, 10, -2.5, {}}),
              QStringList({QStringLiteral("  10,000"), QStringLiteral("  -2,500")}));
    EXPECT_EQ(HighlightValue(QStringLiteral(" 25 ")), 25);
    EXPECT_EQ(HighlightValue(QStringLiteral("12,5")), 12.5);
    EXPECT_FALSE(HighlightValue(QStringLiteral("abc")).has_value());
}

}  // namespace
}  // namespace plotwise
