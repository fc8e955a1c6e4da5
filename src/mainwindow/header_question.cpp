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

// How much of a long beginning two header lines share is kept before the
// place where they differ.
constexpr qsizetype kCommonStartShown = 12;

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
    QString first = ShownHeaderLine(difference.first);
    QString other = ShownHeaderLine(difference.other);
    // The box cuts a long line at its end, where two lines that begin
    // alike would lose what tells them apart: a long common beginning is
    // shortened in both, so their difference shows.
    const auto [differsAt, unused] = std::mismatch(first.cbegin(), first.cend(), other.cbegin(),
                                                   other.cend());
    const qsizetype common = differsAt - first.cbegin();
    if (common > kCommonStartShown) {
        const QString cut = QStringLiteral("...");
        first = cut + first.mid(common - kCommonStartShown);
        other = cut + other.mid(common - kCommonStartShown);
    }
    return {QCoreApplication::translate("quorvel::frmMain", "Line %1 of the first file: %2")
                .arg(line, first),
            QCoreApplication::translate("quorvel::frmMain", "Line %1 of %2: %3")
                .arg(line, VisibleName(FromFileSystemPath(name)), other)};
}

} // namespace quorvel
