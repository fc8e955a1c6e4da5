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

} // namespace quorvel
