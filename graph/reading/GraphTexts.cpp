#include "graph/reading/GraphTexts.h"

#include <QFileInfo>

namespace plotwise {

CurveTitles SetCurveTitles(const CurveAssignment& a, const std::array<QStringList, 2>& names) {
    CurveTitles t;
    for (int k = 0; k < kCurveCount; ++k) {
        const int column = a.yColumn[static_cast<std::size_t>(k)];
        if (column <= 0) continue;
        const int source = a.ySource[static_cast<std::size_t>(k)] == 2 ? 2 : 1;
        const QString name = names[static_cast<std::size_t>(source - 1)].value(column - 1);
        t.legend[static_cast<std::size_t>(k)] = name;
        if (k == 0 && source == 1) {
            t.defaultYTitle = name;
        } else {
            t.defaultYTitle += u',' + name;
        }
    }
    return t;
}

void MarkCurveSources(CurveTitles& titles, const CurveAssignment& a, bool bothFilesNamed) {
    if (!bothFilesNamed) return;
    for (int k = 0; k < kCurveCount; ++k) {
        if (a.yColumn[static_cast<std::size_t>(k)] <= 0) continue;
        titles.legend[static_cast<std::size_t>(k)] += a.ySource[static_cast<std::size_t>(k)] == 2
                                                          ? QStringLiteral("_sb2")
                                                          : QStringLiteral("_sb1");
    }
}

QString DataSourceText(bool enabled, int languageCode, const QString& file1, const QString& file2,
                       const QString& file1Date, const QString& file2Date) {
    if (!enabled) return {};
    const QString prefix =
        languageCode == 2 ? QStringLiteral("Source of data: ") : QStringLiteral("Zdroj dat: ");
    const QString name1 = QFileInfo(file1).fileName();
    const QString name2 = QFileInfo(file2).fileName();
    if (!file1.isEmpty() && !file2.isEmpty()) {
        return prefix + QStringLiteral("sb1> ") + name1 + QStringLiteral(" , sb2> ") + name2;
    }
    if (!file1.isEmpty()) return prefix + name1 + QStringLiteral("  ") + file1Date.left(10);
    if (!file2.isEmpty()) return prefix + name2 + QStringLiteral("  ") + file2Date.left(10);
    return {};
}

QString SemicolonsToLineBreaks(const QString& text) {
    QString t = text;
    t.replace(u';', u'\n');
    return t;
}

}  // namespace plotwise
