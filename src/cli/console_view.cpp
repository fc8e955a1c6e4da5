#include "cli/console_view.h"

#include "cli/progress_line.h"

#include <ostream>

namespace quorvel {

ConsoleView::ConsoleView(std::ostream &out, std::ostream &err, ConsoleChoices choices)
    : out_(out), err_(err), choices_(choices)
{
}

void ConsoleView::message(const std::string &text, MessageIcon icon, const std::string &)
{
    clearProgressLine();
    switch (icon) {
    case MessageIcon::None: // the completion message
        if (!choices_.quiet)
            out_ << text << std::endl;
        return;
    case MessageIcon::Information:
    case MessageIcon::Critical:
        err_ << "quorvel-merge: " << text << std::endl;
        return;
    }
}

// Rewritten in place: a carriage return, the text, and blanks over what
// is left of a longer text before it.
void ConsoleView::progress(std::uint64_t done, std::uint64_t total)
{
    if (!choices_.progressLine)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (!timing_) {
        started_ = now;
        timing_ = true;
    }
    const std::string text =
        ProgressLineText(done, total, std::chrono::duration<double>(now - started_).count());
    err_ << '\r' << text;
    if (text.size() < shownWidth_)
        err_ << std::string(shownWidth_ - text.size(), ' ');
    err_ << std::flush;
    shownWidth_ = text.size();
}

bool ConsoleView::stopRequested()
{
    return choices_.stopSignal != nullptr && choices_.stopSignal->load() != 0;
}

void ConsoleView::mergeCancelled()
{
    cancelled_ = true;
    clearProgressLine();
    err_ << "quorvel-merge: merge cancelled" << std::endl;
}

void ConsoleView::clearProgressLine()
{
    if (shownWidth_ == 0)
        return;
    err_ << '\r' << std::string(shownWidth_, ' ') << '\r' << std::flush;
    shownWidth_ = 0;
}

} // namespace quorvel
