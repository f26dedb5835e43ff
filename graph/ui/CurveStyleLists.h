#pragma once

#include <QIcon>
#include <QStringList>

// The lists every curve style control offers: line styles, chart types and point styles.
namespace plotwise {

// The line style list: the texts of every line style box, index = stored value.
QStringList LineStyleTexts();
// The chart type list (Czech texts; the language tables put in the English ones).
QStringList ChartTypeTexts();
// The point style list: rectangle, circle, triangles up, down, left and right, +, ×, star,
// diamond, small dot.
inline constexpr int kPointStyleCount = 11;
// The picture of point style index (0 ... 10); a null icon for other indices.
QIcon PointStyleIcon(int index);

}  // namespace plotwise
