#include "cli/console_view.h"

#include <ostream>

namespace quorvel {

ConsoleView::ConsoleView(std::ostream &out, std::ostream &err) : out_(out), err_(err) {}

void ConsoleView::message(const std::string &text, MessageIcon icon, const std::string &)
{
    switch (icon) {
    case MessageIcon::None: // the completion message
        out_ << text << std::endl;
        return;
    case MessageIcon::Information:
    case MessageIcon::Critical:
        err_ << "quorvel-merge: " << text << std::endl;
        return;
    }
}

} // namespace quorvel
