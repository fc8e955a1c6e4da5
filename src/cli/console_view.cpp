#include "cli/console_view.h"

#include <ostream>

namespace quorvel {

ConsoleView::ConsoleView(std::ostream &out, std::ostream &err) : out_(out), err_(err) {}

void ConsoleView::message(const std::string &text, MessageIcon icon, const std::string &)
{
    // Only the completion message comes without an icon.
    if (icon == MessageIcon::None)
        out_ << text << std::endl;
    else
        err_ << "quorvel-merge: " << text << std::endl;
}

} // namespace quorvel
