#pragma once

#include <QString>

class QUrl;

namespace quorvel {

// The local files of the shipped help: the folder that holds the help page
// and everything under it, after links are followed, so neither ".." nor a
// link leads out of it.
class HelpScope {
public:
    explicit HelpScope(const QString &helpPage);

    bool contains(const QUrl &url) const;

private:
    QString folder; // canonical, ending in '/'; empty when the page is missing
};

} // namespace quorvel
