#pragma once

#include "merge/windowless_view.h"

#include <iosfwd>
#include <string>

namespace quorvel {

// The merge engine's view on a terminal: the completion message goes to
// standard output, every other message to standard error; pointer, progress
// and repaint have nothing to show.
class ConsoleView : public WindowlessView {
public:
    ConsoleView(std::ostream &out, std::ostream &err);

    // True once the engine has reported the merged file complete.
    bool merged() const { return m_merged; }

    void message(const std::string &text, MessageIcon icon, const std::string &title) override;
    void mergeCompleted() override { m_merged = true; }

private:
    std::ostream &m_out;
    std::ostream &m_err;
    bool m_merged = false;
};

} // namespace quorvel
