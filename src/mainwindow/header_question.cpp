#include "mainwindow/header_question.h"

#include "controls/directory_listing.h"
#include "controls/visible_name.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace quorvel {

namespace {

// Enough names to find the files, few enough for one line of the box.
constexpr std::size_t kNamesShown = 3;

// A line of a header as the box shows it.
QString ShownHeaderLine(const ShownLine &line)
{
    const QString text = VisibleName(QString::fromUtf8(line.text.data(),
                                                       static_cast<qsizetype>(line.text.size())));
    return line.cut ? text + QStringLiteral("...") : text;
}

} // namespace

QString HeaderDiffersQuestion(const std::vector<std::string> &names)
{
    QStringList shown;
    const std::size_t count = std::min(names.size(), kNamesShown);
    for (std::size_t index = 0; index < count; ++index)
        shown << VisibleName(FromFileSystemPath(names[index]));
    QString listed = shown.join(QStringLiteral(", "));
    if (names.size() > kNamesShown) {
        const int more = static_cast<int>(names.size() - kNamesShown);
        listed = QCoreApplication::translate("quorvel::frmMain", "%1 and %n more", nullptr, more)
                     .arg(listed);
    }
    return QCoreApplication::translate(
               "quorvel::frmMain", "The header of %1 differs from the first file's. Merge anyway?")
        .arg(listed);
}

QStringList HeaderDifferenceLines(const std::string &name, const HeaderDifference &difference)
{
    const QString line = QString::number(difference.line);
    return {QCoreApplication::translate("quorvel::frmMain", "Line %1 of the first file: %2")
                .arg(line, ShownHeaderLine(difference.first)),
            QCoreApplication::translate("quorvel::frmMain", "Line %1 of %2: %3")
                .arg(line, VisibleName(FromFileSystemPath(name)),
                     ShownHeaderLine(difference.other))};
}

} // namespace quorvel
