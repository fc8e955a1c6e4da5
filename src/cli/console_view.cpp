#include "cli/console_view.h"

#include <ostream>

namespace quorvel {

ConsoleView::ConsoleView(std::ostream &out, std::ostream &err) : m_out(out), m_err(err) {}

void ConsoleView::message(const std::string &text, MessageIcon icon, const std::string &)
{
    switch (icon) {
    case MessageIcon::None: // the completion message
        m_out << text << std::endl;
        return;
    case MessageIcon::Information:
    case MessageIcon::Critical:
        m_err << "quorvel-merge: " << text << std::endl;
        return;
    }
}

} // namespace quorvel
