#include "help/help_scope.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace quorvel {

HelpScope::HelpScope(const QString &helpPage)
{
    const QString canonical = QFileInfo(QFileInfo(helpPage).absolutePath()).canonicalFilePath();
    if (!canonical.isEmpty())
        folder = canonical.endsWith(QLatin1Char('/')) ? canonical : canonical + QLatin1Char('/');
}

bool HelpScope::contains(const QUrl &url) const
{
    if (folder.isEmpty() || !url.isLocalFile() || !url.host().isEmpty())
        return false;
    const QFileInfo file(url.toLocalFile());
    // A file that does not exist (yet) is judged by the folder it would be in.
    const QString canonical = file.exists()
        ? file.canonicalFilePath()
        : QDir(QFileInfo(file.absolutePath()).canonicalFilePath()).filePath(file.fileName());
    return canonical.startsWith(folder);
}

} // namespace quorvel
